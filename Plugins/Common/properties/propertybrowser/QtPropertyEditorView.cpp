#include "QtPropertyEditorView.h"

QtPropertyEditorView::QtPropertyEditorView(QWidget *parent)
    : QTreeWidget(parent)
{}

QTreeWidgetItem *QtPropertyEditorView::indexToItem(const QModelIndex &index) const
{
    return itemFromIndex(index);
}
