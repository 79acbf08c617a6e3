#pragma once

#include <QList>
#include <QMetaType>

#include <memory>
#include <vector>

class QtAbstractPropertyBrowser;
class QtProperty;

// One place where a browser shows a property: a property shown under two parents has two
// items. The browser creates and owns the items.
class QtBrowserItem final
{
public:
    ~QtBrowserItem();

    QtBrowserItem(const QtBrowserItem &) = delete;
    QtBrowserItem &operator=(const QtBrowserItem &) = delete;

    QtProperty *property() const;
    // Null for a top-level item.
    QtBrowserItem *parent() const;
    QList<QtBrowserItem *> children() const;
    QtAbstractPropertyBrowser *browser() const;

private:
    friend class QtAbstractPropertyBrowser;
    QtBrowserItem(QtAbstractPropertyBrowser *browser, QtProperty *property, QtBrowserItem *parent);

    QtAbstractPropertyBrowser *const m_browser;
    QtProperty *const m_property;
    QtBrowserItem *const m_parent;
    std::vector<std::unique_ptr<QtBrowserItem>> m_children;
};

// Signals carry it; declared so that queued connections and signal spies can hold it.
Q_DECLARE_METATYPE(QtBrowserItem *)
