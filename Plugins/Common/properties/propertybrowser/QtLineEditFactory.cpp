/*
 * Line edits for string properties. Each editor gets the property's regular expression as a
 * validator and then its text. It commits through slotSetValue when editing finishes, and the
 * manager's valueChanged and regExpChanged signals keep it current. A validator belongs to one
 * editor and is replaced whenever the expression changes.
 */
#include "QtLineEditFactory.h"

#include <QLineEdit>
#include <QRegExpValidator>

QtLineEditFactory::QtLineEditFactory(QObject *parent, bool readOnly)
    : QtAbstractEditorFactory(parent)
    , m_readOnly(readOnly)
{}

QWidget *QtLineEditFactory::createEditorFor(QtStringPropertyManager *manager, QtProperty *property,
                                            QWidget *parent)
{
    auto *const editor = new QLineEdit(parent);
    setValidator(editor, manager->regExp(property));
    editor->setText(manager->value(property));
    editor->setReadOnly(m_readOnly);
    editor->setStyleSheet(
        QStringLiteral("QLineEdit{background-color:white;border: 1px solid white;"
                       "selection-color:white;%1}")
            .arg(m_readOnly ? QStringLiteral("color:#6D6D6D;") : QStringLiteral("color:black;")));
    // editingFinished fires on Return or when the focus leaves, and with a validator set Qt emits
    // it only for acceptable text, so partial input is never committed.
    connect(editor, &QLineEdit::editingFinished, this, &QtLineEditFactory::slotSetValue);
    return editor;
}

void QtLineEditFactory::connectPropertyManager(QtStringPropertyManager *manager)
{
    connect(manager, &QtStringPropertyManager::valueChanged, this,
            [this](QtProperty *property, const QString &value) {
                updateEditors<QLineEdit>(property, [&value](QLineEdit *editor) {
                    // The editor that committed gets its own text back here; comparing first
                    // spares it a setText, which would move the cursor and clear its undo history.
                    if (editor->text() != value)
                        editor->setText(value);
                });
            });
    // Each open editor of the property swaps its validator; text already typed is left as it is.
    connect(manager, &QtStringPropertyManager::regExpChanged, this,
            [this](QtProperty *property, const QRegExp &regExp) {
                updateEditors<QLineEdit>(
                    property, [&regExp](QLineEdit *editor) { setValidator(editor, regExp); });
            });
}

// Read-only editors commit too: their text cannot have changed, and an unchanged text changes
// nothing.
void QtLineEditFactory::slotSetValue()
{
    const auto *const editor = qobject_cast<const QLineEdit *>(sender());
    QtProperty *const property = propertyOfEditor(sender());
    QtStringPropertyManager *const manager = propertyManager(property);
    if (!editor || !manager)
        return;
    manager->setValue(property, editor->text());
}

// An expression that is empty or invalid leaves the text free.
void QtLineEditFactory::setValidator(QLineEdit *editor, const QRegExp &regExp)
{
    delete editor->validator(); // the editor's child, replaced here
    // Parenting the validator to the editor ties its lifetime to the editor's, and the delete
    // above removes the previous one on each change.
    editor->setValidator(
        !regExp.isEmpty() && regExp.isValid() ? new QRegExpValidator(regExp, editor) : nullptr);
}
