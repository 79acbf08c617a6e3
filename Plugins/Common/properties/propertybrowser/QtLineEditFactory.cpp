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
    const QRegExp regExp = manager->regExp(property);
    if (!regExp.isEmpty() && regExp.isValid())
        editor->setValidator(new QRegExpValidator(regExp, editor));
    editor->setText(manager->value(property));
    editor->setReadOnly(m_readOnly);
    editor->setStyleSheet(
        QStringLiteral("QLineEdit{background-color:white;border: 1px solid white;"
                       "selection-color:white;%1}")
            .arg(m_readOnly ? QStringLiteral("color:#6D6D6D;") : QStringLiteral("color:black;")));
    connect(editor, &QLineEdit::editingFinished, this, &QtLineEditFactory::slotSetValue);
    return editor;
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
