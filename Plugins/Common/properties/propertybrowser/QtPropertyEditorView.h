#pragma once

#include <QStyleOptionViewItem>
#include <QTreeWidget>

// The tree inside the tree property browser; lets the browser's delegate find the row item of
// a model index. Its current row is one the user clicked or moved to with the keys, never one
// that the focus alone made current. A selected row's branch area is drawn with the background of
// the row's cells, so that style sheets colouring selected items colour the whole row.
class QtPropertyEditorView final : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QtPropertyEditorView(QWidget *parent = nullptr);

    QTreeWidgetItem *indexToItem(const QModelIndex &index) const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect,
                      const QModelIndex &index) const override;

private:
    void drawBranchIndicators(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

    // The option of the row being drawn, which its cells are drawn from.
    mutable QStyleOptionViewItem m_rowOption;
};
