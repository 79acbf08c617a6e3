#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSignalBlocker>

class QtAbstractPropertyManager;
class QtProperty;
class QWidget;

// Makes the editor widgets of properties for browsers and remembers which property each open
// editor edits, so that an editor's commit reaches its property while both exist.
class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT

public:
    // A new editor of the property under `parent`; null when the factory does not serve the
    // property's manager.
    virtual QWidget *createEditor(QtProperty *property, QWidget *parent) = 0;

protected:
    explicit QtAbstractEditorFactoryBase(QObject *parent);

    void watchManager(QtAbstractPropertyManager *manager);
    void registerEditor(QWidget *editor, QtProperty *property);
    // The property the editor edits; null when the editor or the property is gone.
    QtProperty *propertyOfEditor(QObject *editor) const;
    // Calls `update` with each open editor of the property, of the type given, with the
    // editor's signals blocked so that what it is given goes nowhere.
    template<class Editor, class Update>
    void updateEditors(const QtProperty *property, Update update) const
    {
        for (QObject *const object : editorsOf(property)) {
            if (auto *const editor = qobject_cast<Editor *>(object)) {
                const QSignalBlocker blocker(editor);
                update(editor);
            }
        }
    }

private:
    QList<QObject *> editorsOf(const QtProperty *property) const;
    void slotEditorDestroyed(QObject *editor);
    void forgetProperty(QtProperty *property);

    QHash<QObject *, QtProperty *> m_propertyOfEditor;
};
