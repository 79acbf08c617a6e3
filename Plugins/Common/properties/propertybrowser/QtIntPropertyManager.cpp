/*
 * Integer properties keep their value, range and step in a hash keyed by property.
 * initializeProperty fills the hash and uninitializeProperty empties it. Getters fall back to a
 * default Data for a property the hash lacks, and setters ignore such a property. Setters clamp
 * their input and emit only on a real change. setMinimum and setMaximum go through setRange, which
 * keeps the value inside the new range and emits rangeChanged before any value signals.
 */
#include "QtIntPropertyManager.h"

#include <QtGlobal>

QtIntPropertyManager::QtIntPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent)
{}

QtIntPropertyManager::~QtIntPropertyManager()
{
    clear();
}

int QtIntPropertyManager::value(const QtProperty *property) const
{
    return m_data.value(property).value;
}

int QtIntPropertyManager::minimum(const QtProperty *property) const
{
    return m_data.value(property).minimum;
}

int QtIntPropertyManager::maximum(const QtProperty *property) const
{
    return m_data.value(property).maximum;
}

int QtIntPropertyManager::singleStep(const QtProperty *property) const
{
    return m_data.value(property).singleStep;
}

void QtIntPropertyManager::setValue(QtProperty *property, int value)
{
    const auto data = m_data.find(property);
    if (data == m_data.end())
        return;
    // Example: with range 0 to 10, setValue(15) stores 10 and emits; a second setValue(15) clamps
    // to 10 again and emits nothing.
    const int bounded = qBound(data->minimum, value, data->maximum);
    if (data->value == bounded)
        return;
    data->value = bounded;
    emit propertyChanged(property);
    emit valueChanged(property, bounded);
}

void QtIntPropertyManager::setMinimum(QtProperty *property, int minimum)
{
    // Example: with maximum 5, setMinimum(8) calls setRange(8, 8), so the maximum moves up with
    // it.
    if (m_data.contains(property))
        setRange(property, minimum, qMax(minimum, this->maximum(property)));
}

void QtIntPropertyManager::setMaximum(QtProperty *property, int maximum)
{
    if (m_data.contains(property))
        setRange(property, qMin(this->minimum(property), maximum), maximum);
}

void QtIntPropertyManager::setRange(QtProperty *property, int minimum, int maximum)
{
    const auto data = m_data.find(property);
    if (data == m_data.end())
        return;
    // Raising the maximum to the minimum keeps the qBound below valid, since it needs minimum not
    // above maximum.
    maximum = qMax(minimum, maximum);
    if (data->minimum == minimum && data->maximum == maximum)
        return;
    const int previousValue = data->value;
    data->minimum = minimum;
    data->maximum = maximum;
    data->value = qBound(minimum, previousValue, maximum);
    // Read before emitting: a receiver may change the manager's properties.
    const int value = data->value;
    emit rangeChanged(property, minimum, maximum);
    // Value signals follow only when the clamp moved the value, for example range 0 to 10 narrowed
    // to 0 to 4 with value 7.
    if (value != previousValue) {
        emit propertyChanged(property);
        emit valueChanged(property, value);
    }
}

void QtIntPropertyManager::setSingleStep(QtProperty *property, int step)
{
    const auto data = m_data.find(property);
    if (data == m_data.end())
        return;
    step = qMax(0, step);
    if (data->singleStep == step)
        return;
    data->singleStep = step;
    emit singleStepChanged(property, step);
}

QString QtIntPropertyManager::valueText(const QtProperty *property) const
{
    const auto data = m_data.constFind(property);
    // A property of another manager gives empty text rather than the default 0.
    return data == m_data.constEnd() ? QString() : QString::number(data->value);
}

void QtIntPropertyManager::initializeProperty(QtProperty *property)
{
    m_data.insert(property, Data());
}

void QtIntPropertyManager::uninitializeProperty(QtProperty *property)
{
    m_data.remove(property);
}
