#pragma once

#include "QtAbstractPropertyManager.h"

#include <QHash>

// Properties holding a number within a range, shown with a number of decimals. A property
// starts at 0 in the range ±9999999999999.998, with a single step (the amount an editor's
// arrow keys change the value by) of 0.001 and 3 decimals.
class QtDoublePropertyManager final : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtDoublePropertyManager(QObject *parent = nullptr);
    ~QtDoublePropertyManager() override;

    // The property's value and settings; the initial ones for a property of another manager.
    double value(const QtProperty *property) const;
    double minimum(const QtProperty *property) const;
    double maximum(const QtProperty *property) const;
    double singleStep(const QtProperty *property) const;
    int decimals(const QtProperty *property) const;

public slots:
    // A value outside the range is taken as the nearest bound; one that is not a number is
    // refused.
    void setValue(QtProperty *property, double value);
    // Moving one bound past the other moves the other along; the value follows the range.
    void setMinimum(QtProperty *property, double minimum);
    void setMaximum(QtProperty *property, double maximum);
    // A maximum below the minimum leaves the minimum as the only valid value. Bounds that are
    // not numbers are refused.
    void setRange(QtProperty *property, double minimum, double maximum);
    // A negative step is taken as 0; one that is not a number is refused.
    void setSingleStep(QtProperty *property, double step);
    // Kept within 0 to 13: next to the largest values a double holds no more.
    void setDecimals(QtProperty *property, int decimals);

signals:
    void valueChanged(QtProperty *property, double value);
    void rangeChanged(QtProperty *property, double minimum, double maximum);
    void singleStepChanged(QtProperty *property, double step);
    void decimalsChanged(QtProperty *property, int decimals);

protected:
    // The value with the property's decimals, without trailing zeros or a trailing point.
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    struct Data
    {
        double value = 0.0;
        double minimum = -9999999999999.998;
        double maximum = 9999999999999.998;
        double singleStep = 0.001;
        int decimals = 3;
    };

    QHash<const QtProperty *, Data> m_data;
};
