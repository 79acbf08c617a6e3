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

} // namespace

QtDoubleSpinBoxFactory::QtDoubleSpinBoxFactory(QObject *parent, bool readOnly)
    : QtAbstractEditorFactory(parent)
    , m_readOnly(readOnly)
{}

QWidget *QtDoubleSpinBoxFactory::createEditorFor(QtDoublePropertyManager *manager,
                                                 QtProperty *property, QWidget *parent)
{
    auto *const editor = new QDoubleSpinBox(parent);
    const double value = manager->value(property);
    const int decimals = manager->decimals(property);
    editor->setSingleStep(manager->singleStep(property));
    // Before the range and the value, which the spin box rounds to its decimals.
    editor->setDecimals(m_readOnly ? decimalsWithoutTrailingZeros(value, decimals) : decimals);
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(value);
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

void QtDoubleSpinBoxFactory::slotSetValue()
{
    if (m_readOnly)
        return;
    const auto *const editor = qobject_cast<const QDoubleSpinBox *>(sender());
    QtProperty *const property = propertyOfEditor(sender());
    QtDoublePropertyManager *const manager = propertyManager(property);
    if (!editor || !manager)
        return;
    manager->setValue(property, editor->value());
}
