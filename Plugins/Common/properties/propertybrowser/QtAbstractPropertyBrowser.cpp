/*
 * Keeps the browser's tree of items for its top-level properties and their sub-properties. Each
 * item is owned by its parent's children vector or by the top-level vector. m_itemsOfProperty
 * indexes every item by its property, so manager signals reach each place a property is shown.
 * createItems and removeItem build and tear down whole subtrees and call the derived browser's
 * hooks. followManager connects each manager met while building items, and bindFactory records
 * which factory makes editors for which manager; destroyed managers and factories are dropped from
 * these maps.
 */
#include "QtAbstractPropertyBrowser.h"

#include "QtAbstractPropertyManager.h"
#include "QtBrowserItem.h"
#include "QtProperty.h"

#include <algorithm>

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget *parent)
    : QWidget(parent)
{}

// Managers and factories are often children of the browser and die after it: nothing they
// announce may reach the browser's half-destroyed parts.
QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser()
{
    for (QtAbstractPropertyManager *manager : qAsConst(m_followedManagers))
        disconnect(manager, nullptr, this, nullptr);
    for (QtAbstractEditorFactoryBase *factory : qAsConst(m_boundFactories))
        disconnect(factory, nullptr, this, nullptr);
}

QList<QtProperty *> QtAbstractPropertyBrowser::properties() const
{
    return m_properties;
}

QList<QtBrowserItem *> QtAbstractPropertyBrowser::topLevelItems() const
{
    QList<QtBrowserItem *> result;
    for (const auto &item : m_topLevelItems)
        result.append(item.get());
    return result;
}

QList<QtBrowserItem *> QtAbstractPropertyBrowser::items(const QtProperty *property) const
{
    return m_itemsOfProperty.value(property);
}

QtBrowserItem *QtAbstractPropertyBrowser::addProperty(QtProperty *property)
{
    // A null property or one already at the top level is refused, so a property has at most one
    // top-level item.
    if (!property || m_properties.contains(property))
        return nullptr;
    // The new item goes behind the current last top-level item; with no items it goes first.
    QtBrowserItem *const preceding =
        m_topLevelItems.empty() ? nullptr : m_topLevelItems.back().get();
    m_properties.append(property);
    return createItems(property, nullptr, preceding);
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty *property)
{
    // Properties that are not top-level are ignored here; removing the top-level item removes its
    // whole subtree.
    if (!m_properties.removeOne(property))
        return;
    const auto item =
        std::find_if(m_topLevelItems.begin(), m_topLevelItems.end(),
                     [property](const auto &top) { return top->property() == property; });
    if (item != m_topLevelItems.end())
        removeItem(item->get());
}

QtBrowserItem *QtAbstractPropertyBrowser::currentItem() const
{
    return m_currentItem;
}

void QtAbstractPropertyBrowser::setCurrentItem(QtBrowserItem *item)
{
    // Setting the same item again emits nothing.
    if (item == m_currentItem)
        return;
    m_currentItem = item;
    emit currentItemChanged(item);
}

QWidget *QtAbstractPropertyBrowser::createEditor(QtProperty *property, QWidget *parent)
{
    // The factory is found through the property's manager; a manager with no bound factory, or
    // whose factory was destroyed, gives null.
    QtAbstractEditorFactoryBase *const factory = m_factories.value(property->propertyManager());
    return factory ? factory->createEditor(property, parent) : nullptr;
}

void QtAbstractPropertyBrowser::bindFactory(QtAbstractPropertyManager *manager,
                                            QtAbstractEditorFactoryBase *factory)
{
    // Binding a manager again replaces its factory. A factory bound to several managers is
    // connected only once, and its destruction unbinds every manager that uses it.
    m_factories.insert(manager, factory);
    if (m_boundFactories.contains(factory))
        return;
    m_boundFactories.insert(factory);
    connect(factory, &QObject::destroyed, this, [this, factory] {
        m_boundFactories.remove(factory);
        for (auto entry = m_factories.begin(); entry != m_factories.end();)
            entry = entry.value() == factory ? m_factories.erase(entry) : std::next(entry);
    });
}

void QtAbstractPropertyBrowser::followManager(QtAbstractPropertyManager *manager)
{
    // Each manager is connected once, however many of its properties are shown.
    if (m_followedManagers.contains(manager))
        return;
    m_followedManagers.insert(manager);
    connect(manager, &QtAbstractPropertyManager::propertyInserted, this,
            &QtAbstractPropertyBrowser::slotPropertyInserted);
    connect(manager, &QtAbstractPropertyManager::propertyRemoved, this,
            &QtAbstractPropertyBrowser::slotPropertyRemoved);
    connect(manager, &QtAbstractPropertyManager::propertyChanged, this,
            &QtAbstractPropertyBrowser::slotPropertyChanged);
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtAbstractPropertyBrowser::slotPropertyDestroyed);
    connect(manager, &QObject::destroyed, this, [this, manager] {
        m_followedManagers.remove(manager);
        m_factories.remove(manager);
    });
}

QtBrowserItem *QtAbstractPropertyBrowser::createItems(QtProperty *property,
                                                      QtBrowserItem *parentItem,
                                                      QtBrowserItem *precedingItem)
{
    // The item is created under a unique_ptr and moved into the sibling vector, which is its only
    // owner from then on.
    std::unique_ptr<QtBrowserItem> owned(new QtBrowserItem(this, property, parentItem));
    QtBrowserItem *const item = owned.get();
    auto &siblings = parentItem ? parentItem->m_children : m_topLevelItems;
    // A preceding item not found among the siblings, null included, puts the new item first, and
    // the hook then gets null. Example: with siblings A,B, precedingItem B gives A,B,new and null
    // gives new,A,B.
    const auto preceding =
        std::find_if(siblings.begin(), siblings.end(), [precedingItem](const auto &sibling) {
            return sibling.get() == precedingItem;
        });
    const bool afterPreceding = preceding != siblings.end();
    siblings.insert(afterPreceding ? std::next(preceding) : siblings.begin(), std::move(owned));
    // The item is indexed and its manager followed before itemInserted runs, so the hook can
    // already find the item through items().
    m_itemsOfProperty[property].append(item);
    followManager(property->propertyManager());
    itemInserted(item, afterPreceding ? precedingItem : nullptr);

    // Sub-property items are added after the parent's hook, each behind the previous one, so they
    // keep the order of subProperties().
    QtBrowserItem *previousChild = nullptr;
    for (QtProperty *subProperty : property->subProperties())
        previousChild = createItems(subProperty, item, previousChild);
    return item;
}

void QtAbstractPropertyBrowser::removeItem(QtBrowserItem *item)
{
    // Children go first, the last child first, so itemRemoved sees children before their parent
    // while the parent still exists.
    while (!item->m_children.empty())
        removeItem(item->m_children.back().get());
    // Clearing the current item emits currentItemChanged(nullptr) before the item is destroyed.
    if (m_currentItem == item)
        setCurrentItem(nullptr);
    itemRemoved(item);

    // The property's entry is dropped once it has no items, so items() of a property that is no
    // longer shown is empty.
    auto &itemsOfProperty = m_itemsOfProperty[item->property()];
    itemsOfProperty.removeOne(item);
    if (itemsOfProperty.isEmpty())
        m_itemsOfProperty.remove(item->property());
    auto &siblings = siblingsOf(item);
    // Erasing the owning pointer destroys the item, so this step comes after every other use of
    // `item`.
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [item](const auto &sibling) { return sibling.get() == item; }));
}

std::vector<std::unique_ptr<QtBrowserItem>> &
QtAbstractPropertyBrowser::siblingsOf(const QtBrowserItem *item)
{
    return item->parent() ? item->parent()->m_children : m_topLevelItems;
}

void QtAbstractPropertyBrowser::slotPropertyInserted(QtProperty *property, QtProperty *parent,
                                                     QtProperty *preceding)
{
    // The new property gets an item under every item of its parent, placed behind the child
    // showing `preceding`; if no child shows it, the new item goes first.
    for (QtBrowserItem *parentItem : items(parent)) {
        QtBrowserItem *precedingItem = nullptr;
        for (QtBrowserItem *child : parentItem->children()) {
            if (child->property() == preceding)
                precedingItem = child;
        }
        createItems(property, parentItem, precedingItem);
    }
}

void QtAbstractPropertyBrowser::slotPropertyRemoved(QtProperty *property, QtProperty *parent)
{
    for (QtBrowserItem *parentItem : items(parent)) {
        // children() returns a copy, so removing a child does not disturb this loop.
        for (QtBrowserItem *child : parentItem->children()) {
            if (child->property() == property)
                removeItem(child);
        }
    }
}

void QtAbstractPropertyBrowser::slotPropertyChanged(QtProperty *property)
{
    // A value change reaches every item of the property through itemChanged.
    for (QtBrowserItem *item : items(property))
        itemChanged(item);
}

void QtAbstractPropertyBrowser::slotPropertyDestroyed(QtProperty *property)
{
    // Only a top-level property is taken out of the browser by this path.
    removeProperty(property);
}
