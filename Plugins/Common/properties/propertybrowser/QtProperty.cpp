/*
 * A property keeps its name, flags, identifier, parents and ordered sub-properties. It passes each
 * change to its manager's announce methods so that browsers can follow. Setters return early on an
 * unchanged value, so announceChanged fires only on real changes. Each link is kept on both sides,
 * in the child's m_parents set and the parent's m_subProperties list, which insert and remove
 * update together and the destructor undoes.
 */
#include "QtProperty.h"

#include "QtAbstractPropertyManager.h"

QtProperty::QtProperty(QtAbstractPropertyManager *manager)
    : m_manager(manager)
{}

QtProperty::~QtProperty()
{
    // Copied because removeSubProperty removes this property from m_parents while the loop runs.
    const QSet<QtProperty *> parents = m_parents;
    for (QtProperty *parent : parents)
        parent->removeSubProperty(this);
    // The manager hears of the destruction after the property has left every parent and while its
    // children still list it as a parent.
    m_manager->announceDestroyed(this);
    // Children are only unlinked, not deleted, since their manager owns them.
    for (QtProperty *child : qAsConst(m_subProperties))
        child->m_parents.remove(this);
}

QtAbstractPropertyManager *QtProperty::propertyManager() const
{
    return m_manager;
}

QList<QtProperty *> QtProperty::subProperties() const
{
    return m_subProperties;
}

QString QtProperty::propertyName() const
{
    return m_name;
}

void QtProperty::setPropertyName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    notifyChanged();
}

bool QtProperty::isEnabled() const
{
    return m_enabled;
}

void QtProperty::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    notifyChanged();
}

bool QtProperty::isModified() const
{
    return m_modified;
}

void QtProperty::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    notifyChanged();
}

QString QtProperty::propertyId() const
{
    return m_id;
}

void QtProperty::setPropertyId(const QString &id)
{
    if (m_id == id)
        return;
    m_id = id;
    notifyChanged();
}

bool QtProperty::isBold() const
{
    return m_bold;
}

void QtProperty::setBold(bool bold)
{
    if (m_bold == bold)
        return;
    m_bold = bold;
    notifyChanged();
}

bool QtProperty::hasValue() const
{
    return m_manager->hasValue(this);
}

QString QtProperty::valueText() const
{
    return m_manager->valueText(this);
}

void QtProperty::addSubProperty(QtProperty *property)
{
    // Appending means inserting after the current last sub-property; with none, the null preceding
    // puts it first.
    insertSubProperty(property, m_subProperties.isEmpty() ? nullptr : m_subProperties.last());
}

void QtProperty::insertSubProperty(QtProperty *property, QtProperty *preceding)
{
    if (!property || m_subProperties.contains(property) || property->isOrContains(this))
        return;
    // Example: with sub-properties [a, b], preceding b gives index 1 and inserts at 2; an unknown
    // preceding gives -1, inserts at 0 and is announced as null.
    const int precedingIndex = m_subProperties.indexOf(preceding);
    QtProperty *const actualPreceding = precedingIndex < 0 ? nullptr : preceding;
    m_subProperties.insert(precedingIndex + 1, property);
    property->m_parents.insert(this);
    m_manager->announceInserted(property, this, actualPreceding);
}

void QtProperty::removeSubProperty(QtProperty *property)
{
    // removeOne is false when the property is not a sub-property, so nothing is unlinked or
    // announced.
    if (!m_subProperties.removeOne(property))
        return;
    property->m_parents.remove(this);
    m_manager->announceRemoved(property, this);
}

// Whether `property` is this property or lies below it: inserting a property below one of its
// own descendants would make a cycle.
bool QtProperty::isOrContains(const QtProperty *property) const
{
    if (property == this)
        return true;
    for (const QtProperty *child : m_subProperties) {
        if (child->isOrContains(property))
            return true;
    }
    return false;
}

void QtProperty::notifyChanged()
{
    m_manager->announceChanged(this);
}
