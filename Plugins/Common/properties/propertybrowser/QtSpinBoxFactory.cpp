#include "QtSpinBoxFactory.h"

#include <QSpinBox>

#include <limits>

QtSpinBoxFactory::QtSpinBoxFactory(QObject *parent, bool readOnly)
    : QtAbstractEditorFactory(parent)
    , m_readOnly(readOnly)
{}

QWidget *QtSpinBoxFactory::createEditorFor(QtIntPropertyManager *manager, QtProperty *property,
                                           QWidget *parent)
{
    auto *const editor = new QSpinBox(parent);
    editor->setSingleStep(1);
    editor->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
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
