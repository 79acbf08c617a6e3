#pragma once

#include "BuildingObjectInfo.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QListWidgetItem;

namespace Ui {
class SelectBuildingObject;
}

// The page of the connection dialog where the user picks the service's construction project.
// A project the host project is already bound to is preselected and stays locked until the
// user ticks the change box.
class SelectVorinProjectWidget final : public QWidget
{
    Q_OBJECT

public:
    explicit SelectVorinProjectWidget(const QString &currentId, QWidget *parent = nullptr);
    ~SelectVorinProjectWidget() override;

    // Lists the projects in the order given; the vector is consumed.
    void setBuildingObjects(std::vector<WebService::BuildingObjectInfo> &&objects);
    // The id of the confirmed project; empty until the user confirms one.
    QString selectedId() const { return m_selectedId; }

signals:
    void selectedVorinProject();
    void proceedWithoutSelection();

private slots:
    void onButtonClicked();
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    bool addBuildingObject(const WebService::BuildingObjectInfo &object);
    void onAllowChangeToggled(bool checked);

    const std::unique_ptr<Ui::SelectBuildingObject> m_ui;
    const QString m_currentId;
    QString m_selectedId;
};
