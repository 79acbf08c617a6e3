#include "QtSpinBoxFactory.h"

#include <QSpinBox>

QtSpinBoxFactory::QtSpinBoxFactory(QObject *parent, bool readOnly)
    : QtAbstractEditorFactory(parent)
    , m_readOnly(readOnly)
{}

QWidget *QtSpinBoxFactory::createEditorFor(QtIntPropertyManager *manager, QtProperty *property,
                                           QWidget *parent)
{
    auto *const editor = new QSpinBox(parent);
    editor->setSingleStep(manager->singleStep(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    editor->setKeyboardTracking(false);
    if (m_readOnly)
        editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setReadOnly(m_readOnly);
    connect(editor, qOverload<int>(&QSpinBox::valueChanged), this, &QtSpinBoxFactory::slotSetValue);
    return editor;
}

void QtSpinBoxFactory::slotSetValue(int value)
{
    QtProperty *const property = propertyOfEditor(sender());
    QtIntPropertyManager *const manager = propertyManager(property);
    if (manager)
        manager->setValue(property, value);
}
