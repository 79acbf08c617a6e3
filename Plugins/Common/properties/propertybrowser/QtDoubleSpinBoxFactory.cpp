#include "QtDoubleSpinBoxFactory.h"

#include <QDoubleSpinBox>

namespace {

// The decimals that show the value with its trailing fraction zeros left out.
int decimalsWithoutTrailingZeros(double value, int decimals)
{
    const QString text = QString::number(value, 'f', decimals);
    if (!text.contains(QLatin1Char('.')))
        return decimals;
    int zeros = 0;
    while (text.at(text.size() - 1 - zeros) == QLatin1Char('0'))
        ++zeros;
    return decimals - zeros;
}

// The value as a spin box with these decimals holds it.
double roundedTo(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

} // namespace

QtDoubleSpinBoxFactory::QtDoubleSpinBoxFactory(QObject *parent, bool readOnly)
    : QtAbstractEditorFactory(parent)
    , m_readOnly(readOnly)
{}

QWidget *QtDoubleSpinBoxFactory::createEditorFor(QtDoublePropertyManager *manager,
                                                 QtProperty *property, QWidget *parent)
{
    auto *const editor = new QDoubleSpinBox(parent);
    editor->setSingleStep(manager->singleStep(property));
    showValue(editor, manager, property);
    editor->setKeyboardTracking(false);
    editor->setReadOnly(m_readOnly);
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setStyleSheet(
        QStringLiteral("QDoubleSpinBox{background-color:white;border:none;selection-color:white;"
                       "%1}")
            .arg(m_readOnly ? QStringLiteral("color:#a0a0a4;") : QStringLiteral("color:black;")));
    connect(editor, &QDoubleSpinBox::editingFinished, this, &QtDoubleSpinBoxFactory::slotSetValue);
    return editor;
}

void QtDoubleSpinBoxFactory::connectPropertyManager(QtDoublePropertyManager *manager)
{
    // A new value, range or number of decimals is shown as a whole; a new step leaves a value
    // being typed alone.
    connect(manager, &QtDoublePropertyManager::valueChanged, this,
            &QtDoubleSpinBoxFactory::slotPropertyChanged);
    connect(manager, &QtDoublePropertyManager::rangeChanged, this,
            &QtDoubleSpinBoxFactory::slotPropertyChanged);
    connect(manager, &QtDoublePropertyManager::decimalsChanged, this,
            &QtDoubleSpinBoxFactory::slotPropertyChanged);
    connect(manager, &QtDoublePropertyManager::singleStepChanged, this,
            &QtDoubleSpinBoxFactory::slotSingleStepChanged);
}

// An editor shows its property's value at its decimals. Leaving it unchanged commits nothing,
// so that merely passing through an editor does not round the stored value.
void QtDoubleSpinBoxFactory::slotSetValue()
{
    if (m_readOnly)
        return;
    const auto *const editor = qobject_cast<const QDoubleSpinBox *>(sender());
    QtProperty *const property = propertyOfEditor(sender());
    QtDoublePropertyManager *const manager = propertyManager(property);
    if (!editor || !manager)
        return;
    if (editor->value() == roundedTo(manager->value(property), editor->decimals()))
        return;
    manager->setValue(property, editor->value());
}

void QtDoubleSpinBoxFactory::slotPropertyChanged(QtProperty *property)
{
    if (const QtDoublePropertyManager *const manager = propertyManager(property)) {
        updateEditors<QDoubleSpinBox>(property, [this, manager, property](QDoubleSpinBox *editor) {
            showValue(editor, manager, property);
        });
    }
}

void QtDoubleSpinBoxFactory::slotSingleStepChanged(QtProperty *property, double step)
{
    updateEditors<QDoubleSpinBox>(property,
                                  [step](QDoubleSpinBox *editor) { editor->setSingleStep(step); });
}

// The decimals go first: the spin box rounds the range and the value to them.
void QtDoubleSpinBoxFactory::showValue(QDoubleSpinBox *editor,
                                       const QtDoublePropertyManager *manager,
                                       const QtProperty *property) const
{
    const double value = manager->value(property);
    const int decimals = manager->decimals(property);
    editor->setDecimals(m_readOnly ? decimalsWithoutTrailingZeros(value, decimals) : decimals);
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(value);
}
