#include "QtIntPropertyManager.h"

QtIntPropertyManager::QtIntPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent)
{}

QtIntPropertyManager::~QtIntPropertyManager()
{
    clear();
}

int QtIntPropertyManager::value(const QtProperty *property) const
{
    return m_values.value(property, 0);
}

void QtIntPropertyManager::setValue(QtProperty *property, int value)
{
    const auto stored = m_values.find(property);
    if (stored == m_values.end() || *stored == value)
        return;
    *stored = value;
    emit propertyChanged(property);
    emit valueChanged(property, value);
}

QString QtIntPropertyManager::valueText(const QtProperty *property) const
{
    const auto stored = m_values.constFind(property);
    return stored == m_values.constEnd() ? QString() : QString::number(*stored);
}

void QtIntPropertyManager::initializeProperty(QtProperty *property)
{
    m_values.insert(property, 0);
}

void QtIntPropertyManager::uninitializeProperty(QtProperty *property)
{
    m_values.remove(property);
}
