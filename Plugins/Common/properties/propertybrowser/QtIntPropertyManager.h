#pragma once

#include "QtAbstractPropertyManager.h"

#include <QHash>

#include <limits>

// Properties holding an integer within a range, 0 at first. The range is the whole int range
// and the single step, the amount an editor's arrow keys change the value by, is 1 until set.
class QtIntPropertyManager final : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtIntPropertyManager(QObject *parent = nullptr);
    ~QtIntPropertyManager() override;

    // The property's value, range and step; the initial ones for a property of another manager.
    int value(const QtProperty *property) const;
    int minimum(const QtProperty *property) const;
    int maximum(const QtProperty *property) const;
    int singleStep(const QtProperty *property) const;

public slots:
    // A value outside the range is taken as the nearest bound.
    void setValue(QtProperty *property, int value);
    // Moving one bound past the other moves the other along; the value follows the range.
    void setMinimum(QtProperty *property, int minimum);
    void setMaximum(QtProperty *property, int maximum);
    // A maximum below the minimum leaves the minimum as the only valid value.
    void setRange(QtProperty *property, int minimum, int maximum);
    // A negative step is taken as 0.
    void setSingleStep(QtProperty *property, int step);

signals:
    void valueChanged(QtProperty *property, int value);
    void rangeChanged(QtProperty *property, int minimum, int maximum);
    void singleStepChanged(QtProperty *property, int step);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    struct Data
    {
        int value = 0;
        int minimum = std::numeric_limits<int>::min();
        int maximum = std::numeric_limits<int>::max();
        int singleStep = 1;
    };

    QHash<const QtProperty *, Data> m_data;
};
