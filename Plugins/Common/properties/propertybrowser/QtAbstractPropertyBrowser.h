#pragma once

#include "QtAbstractEditorFactory.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>
#include <vector>

class QtAbstractPropertyManager;
class QtBrowserItem;
class QtProperty;

// Shows top-level properties with their sub-properties as a tree of browser items and keeps it
// in step with the managers: sub-properties added, removed or destroyed, values changed.
// Derived browsers turn the items into widgets.
class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit QtAbstractPropertyBrowser(QWidget *parent = nullptr);
    ~QtAbstractPropertyBrowser() override;

    QList<QtProperty *> properties() const;
    QList<QtBrowserItem *> topLevelItems() const;
    // Every item that shows the property.
    QList<QtBrowserItem *> items(const QtProperty *property) const;

    // Appends a top-level property; null when it is one already.
    QtBrowserItem *addProperty(QtProperty *property);
    void removeProperty(QtProperty *property);

    QtBrowserItem *currentItem() const;
    void setCurrentItem(QtBrowserItem *item);

    // The factory makes the editors of the manager's properties in this browser.
    template<class Manager>
    void setFactoryForManager(Manager *manager, QtAbstractEditorFactory<Manager> *factory)
    {
        factory->addPropertyManager(manager);
        bindFactory(manager, factory);
    }

signals:
    void currentItemChanged(QtBrowserItem *current);

protected:
    // Called after the item joined its parent's children (or the top level) behind
    // `precedingItem` (null: first).
    virtual void itemInserted(QtBrowserItem *item, QtBrowserItem *precedingItem) = 0;
    // Called before the item goes; its children went before it.
    virtual void itemRemoved(QtBrowserItem *item) = 0;
    virtual void itemChanged(QtBrowserItem *item) = 0;

    // A new editor of the property from the factory bound to its manager; null without one.
    QWidget *createEditor(QtProperty *property, QWidget *parent);

private:
    void bindFactory(QtAbstractPropertyManager *manager, QtAbstractEditorFactoryBase *factory);
    void followManager(QtAbstractPropertyManager *manager);

    QtBrowserItem *createItems(QtProperty *property, QtBrowserItem *parentItem,
                               QtBrowserItem *precedingItem);
    void removeItem(QtBrowserItem *item);
    std::vector<std::unique_ptr<QtBrowserItem>> &siblingsOf(const QtBrowserItem *item);

    void slotPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *preceding);
    void slotPropertyRemoved(QtProperty *property, QtProperty *parent);
    void slotPropertyChanged(QtProperty *property);
    void slotPropertyDestroyed(QtProperty *property);

    QList<QtProperty *> m_properties;
    std::vector<std::unique_ptr<QtBrowserItem>> m_topLevelItems;
    QHash<const QtProperty *, QList<QtBrowserItem *>> m_itemsOfProperty;
    QHash<QtAbstractPropertyManager *, QtAbstractEditorFactoryBase *> m_factories;
    QSet<QtAbstractEditorFactoryBase *> m_boundFactories;
    QSet<QtAbstractPropertyManager *> m_followedManagers;
    QtBrowserItem *m_currentItem = nullptr;
};
