#pragma once

#include "QtAbstractEditorFactory.h"
#include "QtDoublePropertyManager.h"

class QDoubleSpinBox;

// Spin boxes without buttons for number properties. An editor commits its value when editing
// finishes; a read-only factory's editors show the value without trailing zeros, greyed, and
// commit nothing. Open editors follow changes of their property.
class QtDoubleSpinBoxFactory final : public QtAbstractEditorFactory<QtDoublePropertyManager>
{
    Q_OBJECT

public:
    explicit QtDoubleSpinBoxFactory(QObject *parent = nullptr, bool readOnly = false);

protected:
    QWidget *createEditorFor(QtDoublePropertyManager *manager, QtProperty *property,
                             QWidget *parent) override;
    void connectPropertyManager(QtDoublePropertyManager *manager) override;

private:
    void slotSetValue();
    void slotPropertyChanged(QtProperty *property);
    void slotSingleStepChanged(QtProperty *property, double step);
    void showValue(QDoubleSpinBox *editor, const QtDoublePropertyManager *manager,
                   const QtProperty *property) const;

    const bool m_readOnly;
};
