/*
 * Owns the properties it creates, each held in a unique_ptr in m_properties. It turns the
 * announcements that QtProperty makes through the friend-only announce methods into the manager's
 * signals. Derived managers give each new property its data in initializeProperty and drop that
 * data in uninitializeProperty. announceDestroyed calls uninitializeProperty only after emitting
 * propertyDestroyed, so receivers can still read the property's value.
 */
#include "QtAbstractPropertyManager.h"

#include "QtProperty.h"

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject *parent)
    : QObject(parent)
{}

QtAbstractPropertyManager::~QtAbstractPropertyManager()
{
    // By now a derived manager's part is gone, so only the base uninitializeProperty runs here;
    // QtDoublePropertyManager therefore clears in its own destructor first.
    clear();
}

QSet<QtProperty *> QtAbstractPropertyManager::properties() const
{
    QSet<QtProperty *> result;
    for (const auto &property : m_properties)
        result.insert(property.get());
    return result;
}

void QtAbstractPropertyManager::clear()
{
    // Moved out first: each destruction announces itself and must not find the property in
    // the list any more.
    auto doomed = std::move(m_properties);
    m_properties.clear();
    for (auto &property : doomed)
        property.reset();
}

QtProperty *QtAbstractPropertyManager::addProperty(const QString &name)
{
    m_properties.push_back(std::unique_ptr<QtProperty>(new QtProperty(this)));
    QtProperty *const property = m_properties.back().get();
    // The name is set before initializeProperty, so the derived manager already sees it.
    property->m_name = name;
    initializeProperty(property);
    return property;
}

bool QtAbstractPropertyManager::hasValue(const QtProperty *) const
{
    return true;
}

QString QtAbstractPropertyManager::valueText(const QtProperty *) const
{
    return QString();
}

void QtAbstractPropertyManager::uninitializeProperty(QtProperty *) {}

void QtAbstractPropertyManager::announceInserted(QtProperty *property, QtProperty *parent,
                                                 QtProperty *preceding)
{
    emit propertyInserted(property, parent, preceding);
}

void QtAbstractPropertyManager::announceChanged(QtProperty *property)
{
    emit propertyChanged(property);
}

void QtAbstractPropertyManager::announceRemoved(QtProperty *property, QtProperty *parent)
{
    emit propertyRemoved(property, parent);
}

void QtAbstractPropertyManager::announceDestroyed(QtProperty *property)
{
    emit propertyDestroyed(property);
    uninitializeProperty(property);
}
