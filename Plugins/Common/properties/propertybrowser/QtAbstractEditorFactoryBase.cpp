/*
 * Keeps a map from each open editor widget to the property it edits. registerEditor adds an entry
 * and watches the widget, and the widget's destruction removes that entry. watchManager makes the
 * destruction of any property of that manager drop every entry for the property. editorsOf scans
 * the whole map, so each lookup of a property's editors is one pass over all open editors.
 */
#include "QtAbstractEditorFactoryBase.h"

#include "QtAbstractPropertyManager.h"
#include "QtProperty.h"

#include <QWidget>

QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase(QObject *parent)
    : QObject(parent)
{}

void QtAbstractEditorFactoryBase::watchManager(QtAbstractPropertyManager *manager)
{
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtAbstractEditorFactoryBase::forgetProperty);
}

void QtAbstractEditorFactoryBase::registerEditor(QWidget *editor, QtProperty *property)
{
    m_propertyOfEditor.insert(editor, property);
    connect(editor, &QObject::destroyed, this, &QtAbstractEditorFactoryBase::slotEditorDestroyed);
}

QtProperty *QtAbstractEditorFactoryBase::propertyOfEditor(QObject *editor) const
{
    // An editor that is not in the map gives null. So does an editor whose property forgetProperty
    // has already removed.
    return m_propertyOfEditor.value(editor, nullptr);
}

QList<QObject *> QtAbstractEditorFactoryBase::editorsOf(const QtProperty *property) const
{
    QList<QObject *> editors;
    for (auto entry = m_propertyOfEditor.cbegin(); entry != m_propertyOfEditor.cend(); ++entry) {
        if (entry.value() == property)
            editors.append(entry.key());
    }
    return editors;
}

void QtAbstractEditorFactoryBase::slotEditorDestroyed(QObject *editor)
{
    m_propertyOfEditor.remove(editor);
}

// An editor can outlive its property for a moment (a view closes editors late), and a commit
// in that moment must not reach the destroyed property.
void QtAbstractEditorFactoryBase::forgetProperty(QtProperty *property)
{
    for (auto entry = m_propertyOfEditor.begin(); entry != m_propertyOfEditor.end();) {
        if (entry.value() == property)
            entry = m_propertyOfEditor.erase(entry);
        else
            ++entry;
    }
}
