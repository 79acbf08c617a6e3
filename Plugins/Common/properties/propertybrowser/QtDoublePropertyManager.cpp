/*
 * Keeps a Data record of value, range, step and decimals for each of its properties, added by
 * initializeProperty and removed by uninitializeProperty. Every setter ignores properties the
 * manager does not hold, as well as NaN doubles. Each setter also adjusts its input to the allowed
 * range and emits nothing when nothing changes. setMinimum and setMaximum both go through
 * setRange, which keeps minimum ≤ maximum and pulls the value into the range.
 */
#include "QtDoublePropertyManager.h"

#include <QtGlobal>

#include <cmath>

namespace {

// setDecimals clamps its argument to the range from 0 to this value.
constexpr int maximumDecimals = 13;

} // namespace

QtDoublePropertyManager::QtDoublePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent)
{}

QtDoublePropertyManager::~QtDoublePropertyManager()
{
    // Clearing here, while this class is still whole, lets announceDestroyed reach this class's
    // uninitializeProperty and empty m_data.
    clear();
}

double QtDoublePropertyManager::value(const QtProperty *property) const
{
    return m_data.value(property).value;
}

double QtDoublePropertyManager::minimum(const QtProperty *property) const
{
    return m_data.value(property).minimum;
}

double QtDoublePropertyManager::maximum(const QtProperty *property) const
{
    return m_data.value(property).maximum;
}

double QtDoublePropertyManager::singleStep(const QtProperty *property) const
{
    return m_data.value(property).singleStep;
}

int QtDoublePropertyManager::decimals(const QtProperty *property) const
{
    return m_data.value(property).decimals;
}

void QtDoublePropertyManager::setValue(QtProperty *property, double value)
{
    const auto data = m_data.find(property);
    if (data == m_data.end() || std::isnan(value))
        return;
    // Example: with range 0..10, setting 12 stores 10; setting 12 again changes nothing and emits
    // nothing.
    const double bounded = qBound(data->minimum, value, data->maximum);
    if (data->value == bounded)
        return;
    data->value = bounded;
    emit propertyChanged(property);
    emit valueChanged(property, bounded);
}

void QtDoublePropertyManager::setMinimum(QtProperty *property, double minimum)
{
    // A minimum above the maximum carries the maximum with it: with range 0..5, setMinimum(8)
    // gives 8..8.
    if (m_data.contains(property))
        setRange(property, minimum, qMax(minimum, this->maximum(property)));
}

void QtDoublePropertyManager::setMaximum(QtProperty *property, double maximum)
{
    // A maximum below the minimum carries the minimum with it: with range 3..5, setMaximum(1)
    // gives 1..1.
    if (m_data.contains(property))
        setRange(property, qMin(this->minimum(property), maximum), maximum);
}

void QtDoublePropertyManager::setRange(QtProperty *property, double minimum, double maximum)
{
    const auto data = m_data.find(property);
    if (data == m_data.end() || std::isnan(minimum) || std::isnan(maximum))
        return;
    // Here the maximum is raised instead, so setRange(5, 2) gives 5..5.
    maximum = qMax(minimum, maximum);
    if (data->minimum == minimum && data->maximum == maximum)
        return;
    const double previousValue = data->value;
    data->minimum = minimum;
    data->maximum = maximum;
    // Example: value 7 with a new range of 0..5 becomes 5 and is announced after rangeChanged; a
    // value already inside the range emits only rangeChanged.
    data->value = qBound(minimum, previousValue, maximum);
    // Read before emitting: a receiver may change the manager's properties.
    const double value = data->value;
    emit rangeChanged(property, minimum, maximum);
    if (value != previousValue) {
        emit propertyChanged(property);
        emit valueChanged(property, value);
    }
}

void QtDoublePropertyManager::setSingleStep(QtProperty *property, double step)
{
    const auto data = m_data.find(property);
    if (data == m_data.end() || std::isnan(step))
        return;
    // A negative step becomes 0.
    step = qMax(0.0, step);
    if (data->singleStep == step)
        return;
    data->singleStep = step;
    emit singleStepChanged(property, step);
}

void QtDoublePropertyManager::setDecimals(QtProperty *property, int decimals)
{
    const auto data = m_data.find(property);
    if (data == m_data.end())
        return;
    decimals = qBound(0, decimals, maximumDecimals);
    if (data->decimals == decimals)
        return;
    data->decimals = decimals;
    // The value's text depends on the decimals.
    emit propertyChanged(property);
    emit decimalsChanged(property, decimals);
}

QString QtDoublePropertyManager::valueText(const QtProperty *property) const
{
    const auto data = m_data.constFind(property);
    if (data == m_data.constEnd())
        return QString();
    // Example: 2.50 with 2 decimals becomes "2.5", and 3.00 becomes "3".
    QString text = QString::number(data->value, 'f', data->decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value rounds to "-0", which reads as a different number from 0.
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

void QtDoublePropertyManager::initializeProperty(QtProperty *property)
{
    m_data.insert(property, Data());
}

void QtDoublePropertyManager::uninitializeProperty(QtProperty *property)
{
    m_data.remove(property);
}
