/*
 * The tree browser's delegate takes editors for column 1 from the browser's createEditor for the
 * row's property. setEditorData and setModelData do nothing, and painting only recolours the
 * highlighted text of an inactive browser.
 */
#include "QtPropertyEditorDelegate.h"

#include "QtProperty.h"
#include "QtTreePropertyBrowser.h"

QtPropertyEditorDelegate::QtPropertyEditorDelegate(QtTreePropertyBrowser *browser, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_browser(browser)
{}

QWidget *QtPropertyEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    QtProperty *const property = m_browser->propertyAt(index);
    // Only the value column, 1, opens an editor, and a row with no property opens none.
    if (index.column() != 1 || !property)
        return nullptr;
    QWidget *const editor = m_browser->createEditor(property, parent);
    // Filling its background keeps the cell's painted text from showing through the editor.
    if (editor)
        editor->setAutoFillBackground(true);
    return editor;
}

void QtPropertyEditorDelegate::updateEditorGeometry(QWidget *editor,
                                                    const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const
{
    // One pixel shorter than the cell, so the cell's bottom pixel row stays uncovered below the
    // editor.
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

void QtPropertyEditorDelegate::setEditorData(QWidget *, const QModelIndex &) const {}

void QtPropertyEditorDelegate::setModelData(QWidget *, QAbstractItemModel *,
                                            const QModelIndex &) const
{}

// The selected row's text of an inactive browser: black for a modified property, else the
// grey of unmodified values.
void QtPropertyEditorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem rowOption = option;
    if (const QtProperty *const property = m_browser->propertyAt(index)) {
        rowOption.palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                                   property->isModified() ? QBrush(Qt::black)
                                                          : QBrush(QColor(109, 109, 109)));
    }
    // Only the copied option is recoloured; the view's own palette is left as it was.
    QStyledItemDelegate::paint(painter, rowOption, index);
}
