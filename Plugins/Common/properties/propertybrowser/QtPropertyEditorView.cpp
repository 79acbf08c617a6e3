#include "QtPropertyEditorView.h"

#include <QFocusEvent>
#include <QPainter>

QtPropertyEditorView::QtPropertyEditorView(QWidget *parent)
    : QTreeWidget(parent)
{}

QTreeWidgetItem *QtPropertyEditorView::indexToItem(const QModelIndex &index) const
{
    return itemFromIndex(index);
}

// Qt's item views make their first row current when the focus arrives by the keyboard or with
// their window's activation. The browser announces a new current row as the user's choice, so
// the focus arriving alone is handed on as a click's, which leaves the choice to the click.
void QtPropertyEditorView::focusInEvent(QFocusEvent *event)
{
    QFocusEvent choosingNothing(event->type(), Qt::MouseFocusReason);
    QTreeWidget::focusInEvent(&choosingNothing);
}

void QtPropertyEditorView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    m_rowOption = option;
    QTreeWidget::drawRow(painter, option, index);
}

// The tree fills a selected row's branch area with the palette's highlight, which a style
// sheet's colour for selected items does not reach. The area gets the cells' background
// instead, drawn as the cells' own is, and the branch indicators on top.
void QtPropertyEditorView::drawBranches(QPainter *painter, const QRect &rect,
                                        const QModelIndex &index) const
{
    if (!selectionModel() || !selectionModel()->isSelected(index)) {
        QTreeWidget::drawBranches(painter, rect, index);
        return;
    }
    QStyleOptionViewItem option = m_rowOption;
    option.rect = rect;
    option.index = index;
    option.state |= QStyle::State_Selected;
    style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, this);
    drawBranchIndicators(painter, rect, index);
}

// One indicator per level, innermost at the right end of the area: the item's own (its
// children, whether it is open, whether a sibling follows) and, further out, whether each
// ancestor has a sibling below it.
void QtPropertyEditorView::drawBranchIndicators(QPainter *painter, const QRect &rect,
                                                const QModelIndex &index) const
{
    const int step = indentation();
    if (step <= 0)
        return;
    const bool reverse = isRightToLeft();
    QStyleOptionViewItem option = viewOptions();
    const QStyle::State viewState =
        option.state & ~(QStyle::State_HasFocus | QStyle::State_Selected);
    QRect primitive(reverse ? rect.left() : rect.right() + 1 - step, rect.top(), step,
                    rect.height());
    QModelIndex level = index;
    for (bool innermost = true; rect.intersects(primitive); innermost = false) {
        QStyle::State state = viewState;
        if (level.sibling(level.row() + 1, 0).isValid())
            state |= QStyle::State_Sibling;
        if (innermost) {
            state |= QStyle::State_Item;
            if (model()->hasChildren(level))
                state |= QStyle::State_Children;
            if (isExpanded(level))
                state |= QStyle::State_Open;
        }
        option.rect = primitive;
        option.state = state;
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
        primitive.translate(reverse ? step : -step, 0);
        level = level.parent();
    }
}
