#pragma once

#include <QTreeWidget>

// The tree inside the tree property browser; lets the browser's delegate find the row item of
// a model index.
class QtPropertyEditorView final : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QtPropertyEditorView(QWidget *parent = nullptr);

    QTreeWidgetItem *indexToItem(const QModelIndex &index) const;
};
