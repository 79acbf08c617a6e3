/*
 * Holds an item's browser, property and parent, fixed at construction, and owns its children,
 * which only the browser adds or removes. children() returns a copy of the raw pointers, so the
 * browser can remove children while looping over it.
 */
#include "QtBrowserItem.h"

QtBrowserItem::QtBrowserItem(QtAbstractPropertyBrowser *browser, QtProperty *property,
                             QtBrowserItem *parent)
    : m_browser(browser)
    , m_property(property)
    , m_parent(parent)
{}

QtBrowserItem::~QtBrowserItem() = default;

QtProperty *QtBrowserItem::property() const
{
    return m_property;
}

QtBrowserItem *QtBrowserItem::parent() const
{
    return m_parent;
}

QList<QtBrowserItem *> QtBrowserItem::children() const
{
    QList<QtBrowserItem *> result;
    for (const auto &child : m_children)
        result.append(child.get());
    return result;
}

QtAbstractPropertyBrowser *QtBrowserItem::browser() const
{
    return m_browser;
}
