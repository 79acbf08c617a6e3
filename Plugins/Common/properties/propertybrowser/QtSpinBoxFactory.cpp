/*
 * Spin boxes for integer properties. Each editor starts from the manager's step, range and value
 * and writes every value change back to the manager. It follows the manager's valueChanged,
 * rangeChanged and singleStepChanged signals, and read-only editors hide their arrow buttons.
 */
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
    // The range goes before the value because QSpinBox clamps a value to its current range, which
    // starts at 0 to 99.
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // Without keyboard tracking, valueChanged fires when typing ends rather than after each
    // keystroke, so a number being typed is not committed digit by digit.
    editor->setKeyboardTracking(false);
    if (m_readOnly)
        editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setReadOnly(m_readOnly);
    connect(editor, qOverload<int>(&QSpinBox::valueChanged), this, &QtSpinBoxFactory::slotSetValue);
    return editor;
}

void QtSpinBoxFactory::connectPropertyManager(QtIntPropertyManager *manager)
{
    connect(manager, &QtIntPropertyManager::valueChanged, this,
            [this](QtProperty *property, int value) {
                // The editor that committed gets its own value back; QSpinBox emits valueChanged
                // only when the value differs, so this does not loop.
                updateEditors<QSpinBox>(property,
                                        [value](QSpinBox *editor) { editor->setValue(value); });
            });
    connect(manager, &QtIntPropertyManager::rangeChanged, this,
            [this](QtProperty *property, int minimum, int maximum) {
                updateEditors<QSpinBox>(property, [minimum, maximum](QSpinBox *editor) {
                    editor->setRange(minimum, maximum);
                });
            });
    connect(manager, &QtIntPropertyManager::singleStepChanged, this,
            [this](QtProperty *property, int step) {
                updateEditors<QSpinBox>(property,
                                        [step](QSpinBox *editor) { editor->setSingleStep(step); });
            });
}

void QtSpinBoxFactory::slotSetValue(int value)
{
    QtProperty *const property = propertyOfEditor(sender());
    QtIntPropertyManager *const manager = propertyManager(property);
    // A sender that is not an editor of a known property yields no manager, and the change is
    // dropped.
    if (manager)
        manager->setValue(property, value);
}
