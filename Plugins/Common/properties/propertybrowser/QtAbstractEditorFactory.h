#pragma once

#include "QtAbstractEditorFactoryBase.h"
#include "QtProperty.h"

#include <QSet>

// An editor factory for the properties of managers of one kind; a browser binds it to each
// manager whose properties it edits.
template<class Manager>
class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    QWidget *createEditor(QtProperty *property, QWidget *parent) override
    {
        Manager *const manager = propertyManager(property);
        if (!manager)
            return nullptr;
        QWidget *const editor = createEditorFor(manager, property, parent);
        if (editor)
            registerEditor(editor, property);
        return editor;
    }

    void addPropertyManager(Manager *manager)
    {
        if (!manager || m_managers.contains(manager))
            return;
        m_managers.insert(manager);
        watchManager(manager);
        connectPropertyManager(manager);
        connect(manager, &QObject::destroyed, this,
                [this, manager] { m_managers.remove(manager); });
    }

    // The property's manager when this factory serves it, else null.
    Manager *propertyManager(const QtProperty *property) const
    {
        for (Manager *manager : m_managers) {
            if (property && property->propertyManager() == manager)
                return manager;
        }
        return nullptr;
    }

protected:
    using QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase;

    virtual QWidget *createEditorFor(Manager *manager, QtProperty *property, QWidget *parent) = 0;
    // Called once for each manager the factory serves, to keep open editors in step with
    // changes of their properties.
    virtual void connectPropertyManager(Manager *manager) = 0;

private:
    QSet<Manager *> m_managers;
};
