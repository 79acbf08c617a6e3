#pragma once

#include "QtAbstractPropertyManager.h"

#include <QHash>

// Properties holding an integer, 0 at first.
class QtIntPropertyManager final : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtIntPropertyManager(QObject *parent = nullptr);
    ~QtIntPropertyManager() override;

    // The property's value; 0 for a property of another manager.
    int value(const QtProperty *property) const;

public slots:
    void setValue(QtProperty *property, int value);

signals:
    void valueChanged(QtProperty *property, int value);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    QHash<const QtProperty *, int> m_values;
};
