/*
 * Mirrors the abstract browser's items into a QTreeWidget. itemInserted, itemChanged and
 * itemRemoved keep two hashes mapping each browser item to its tree row and back, and updateItem
 * writes a property's name, value text, flags, colour and font into its row. The current item is
 * kept in step both ways: a tree change calls setCurrentItem on the browser, and a browser change
 * sets the tree's current row. m_currentSyncBlocked stops each side from echoing the other.
 * Expanding and collapsing rows are passed on as signals carrying the matching browser item.
 */
#include "QtTreePropertyBrowser.h"

#include "QtBrowserItem.h"
#include "QtProperty.h"
#include "QtPropertyEditorDelegate.h"
#include "QtPropertyEditorView.h"

#include <QHBoxLayout>
#include <QHeaderView>

#include <memory>

namespace {

const QColor unmodifiedValueColor(109, 109, 109);

// Stretch falls out of the switch to the single return after it, which also serves any value
// outside the enumeration.
QHeaderView::ResizeMode headerResizeMode(QtTreePropertyBrowser::ResizeMode mode)
{
    switch (mode) {
    case QtTreePropertyBrowser::Interactive:
        return QHeaderView::Interactive;
    case QtTreePropertyBrowser::Fixed:
        return QHeaderView::Fixed;
    case QtTreePropertyBrowser::ResizeToContents:
        return QHeaderView::ResizeToContents;
    case QtTreePropertyBrowser::Stretch:
        break;
    }
    return QHeaderView::Stretch;
}

} // namespace

// The tree is a child of this browser and is deleted with it. setUpTree calls m_translate, which
// is ready because it is declared, and so initialised, before m_treeWidget.
QtTreePropertyBrowser::QtTreePropertyBrowser(Translate translate, QWidget *parent)
    : QtAbstractPropertyBrowser(parent)
    , m_translate(std::move(translate))
    , m_treeWidget(new QtPropertyEditorView(this))
{
    setUpTree();
}

// The tree is a child and dies after this part of the browser: its last signals must not
// reach it.
QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    m_treeWidget->disconnect(this);
}

QtTreePropertyBrowser::ResizeMode QtTreePropertyBrowser::resizeMode() const
{
    return m_resizeMode;
}

void QtTreePropertyBrowser::setResizeMode(ResizeMode mode)
{
    m_resizeMode = mode;
    // The mode is kept in m_resizeMode for resizeMode() and applied to every section of the header
    // at once.
    m_treeWidget->header()->setSectionResizeMode(headerResizeMode(mode));
}

bool QtTreePropertyBrowser::isHeaderVisible() const
{
    return !m_treeWidget->isHeaderHidden();
}

void QtTreePropertyBrowser::setHeaderVisible(bool visible)
{
    m_treeWidget->setHeaderHidden(!visible);
}

bool QtTreePropertyBrowser::rootIsDecorated() const
{
    return m_treeWidget->rootIsDecorated();
}

void QtTreePropertyBrowser::setRootIsDecorated(bool show)
{
    m_treeWidget->setRootIsDecorated(show);
}

bool QtTreePropertyBrowser::alternatingRowColors() const
{
    return m_treeWidget->alternatingRowColors();
}

void QtTreePropertyBrowser::setAlternatingRowColors(bool enable)
{
    m_treeWidget->setAlternatingRowColors(enable);
}

int QtTreePropertyBrowser::splitterPosition() const
{
    // Section 0 is the name column.
    return m_treeWidget->header()->sectionSize(0);
}

void QtTreePropertyBrowser::setSplitterPosition(int position)
{
    m_treeWidget->header()->resizeSection(0, position);
}

void QtTreePropertyBrowser::setUpTree()
{
    m_treeWidget->setHeaderLabels({m_translate("QtTreePropertyBrowser", "Property"),
                                   m_translate("QtTreePropertyBrowser", "Value")});
    auto *const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_treeWidget);
    m_treeWidget->setColumnCount(2);
    m_treeWidget->setAlternatingRowColors(true);
    // Editing starts when a row becomes current, when a selected row is clicked again, or on the
    // platform's edit key. The delegate set next creates the editors.
    m_treeWidget->setEditTriggers(QAbstractItemView::CurrentChanged |
                                  QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
    m_treeWidget->setItemDelegate(new QtPropertyEditorDelegate(this, m_treeWidget));
    m_treeWidget->header()->setSectionsMovable(false);
    // Applies the default Stretch to the header configured above.
    setResizeMode(m_resizeMode);
    // Removes the tree's frame and paints selected rows red while the window is not active.
    m_treeWidget->setStyleSheet(QStringLiteral(
        "QTreeWidget{border:none}QTreeView::item:selected:!active{background-color:red;}"));

    connect(m_treeWidget, &QTreeWidget::currentItemChanged, this,
            &QtTreePropertyBrowser::slotCurrentTreeItemChanged);
    connect(m_treeWidget, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *treeItem) {
        // A row with no browser item looks up as null and raises no signal.
        if (QtBrowserItem *const item = m_browserItemOf.value(treeItem))
            emit collapsed(item);
    });
    connect(m_treeWidget, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *treeItem) {
        if (QtBrowserItem *const item = m_browserItemOf.value(treeItem))
            emit expanded(item);
    });
    // setCurrentItem on the browser raises this signal, and the connected slot moves the tree's
    // current row.
    connect(this, &QtAbstractPropertyBrowser::currentItemChanged, this,
            &QtTreePropertyBrowser::slotCurrentBrowserItemChanged);
}

void QtTreePropertyBrowser::itemInserted(QtBrowserItem *item, QtBrowserItem *precedingItem)
{
    // A null preceding item gives a null preceding row, so the new row goes first among its
    // siblings. An item without a parent row goes straight under the tree.
    QTreeWidgetItem *const preceding = m_treeItemOf.value(precedingItem);
    QTreeWidgetItem *const parent = m_treeItemOf.value(item->parent());
    // Owned by the tree from here on.
    QTreeWidgetItem *const treeItem = parent ? new QTreeWidgetItem(parent, preceding)
                                             : new QTreeWidgetItem(m_treeWidget, preceding);
    m_treeItemOf.insert(item, treeItem);
    m_browserItemOf.insert(treeItem, item);
    // Rows open expanded, so sub-properties show at once.
    updateItem(treeItem, item->property());
    treeItem->setExpanded(true);
}

void QtTreePropertyBrowser::itemRemoved(QtBrowserItem *item)
{
    // The row leaves both hashes now. The unique_ptr deletes it when the function ends, which
    // removes it from the tree after it has been unspanned and stopped being current.
    std::unique_ptr<QTreeWidgetItem> treeItem(m_treeItemOf.take(item));
    m_browserItemOf.remove(treeItem.get());
    // The tree keeps its spanned rows by index, also the index of a row deleted while spanned.
    setFirstColumnSpanned(treeItem.get(), false);
    // Else the tree would make a neighbour current while the rows are being taken away.
    if (m_treeWidget->currentItem() == treeItem.get())
        setTreeCurrentItem(nullptr);
}

void QtTreePropertyBrowser::itemChanged(QtBrowserItem *item)
{
    if (QTreeWidgetItem *const treeItem = m_treeItemOf.value(item))
        updateItem(treeItem, item->property());
}

QtProperty *QtTreePropertyBrowser::propertyAt(const QModelIndex &index) const
{
    // Null for an index with no row, or for a row this browser did not create.
    const QtBrowserItem *const item = m_browserItemOf.value(m_treeWidget->indexToItem(index));
    return item ? item->property() : nullptr;
}

void QtTreePropertyBrowser::updateItem(QTreeWidgetItem *treeItem, const QtProperty *property) const
{
    // For a group title without a value: empty value text, a spanned row, and flags that are
    // selectable (plus enabled if the property is) but never editable.
    const bool hasValue = property->hasValue();
    const QString valueText = hasValue ? property->valueText() : QString();
    treeItem->setText(0, property->propertyName());
    treeItem->setText(1, valueText);
    // Narrow columns cut long captions and values short; the tooltips show them whole.
    treeItem->setToolTip(0, property->propertyName());
    treeItem->setToolTip(1, valueText);
    // A row without a value, such as a group title, uses the width of both columns.
    setFirstColumnSpanned(treeItem, !hasValue);
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (property->isEnabled())
        flags |= Qt::ItemIsEnabled;
    if (hasValue)
        flags |= Qt::ItemIsEditable;
    treeItem->setFlags(flags);
    // Only properties that are unmodified and have no sub-properties get the grey foreground.
    if (!property->isModified() && property->subProperties().isEmpty()) {
        treeItem->setForeground(0, unmodifiedValueColor);
        treeItem->setForeground(1, unmodifiedValueColor);
    }
    // Starts from the tree's font, so rows differ only in boldness.
    QFont font = m_treeWidget->font();
    font.setBold(property->isBold());
    treeItem->setFont(0, font);
    treeItem->setFont(1, font);
}

// The tree lays all its rows out again at every change of a row's span, so only a real change
// is made.
void QtTreePropertyBrowser::setFirstColumnSpanned(QTreeWidgetItem *treeItem, bool spanned)
{
    if (treeItem->isFirstColumnSpanned() != spanned)
        treeItem->setFirstColumnSpanned(spanned);
}

void QtTreePropertyBrowser::slotCurrentTreeItemChanged(QTreeWidgetItem *current)
{
    // Ignores the tree change this class caused itself.
    if (m_currentSyncBlocked)
        return;
    QtBrowserItem *const item = m_browserItemOf.value(current);
    // Blocked while the browser is told, so its currentItemChanged does not set the tree's row
    // back.
    m_currentSyncBlocked = true;
    setCurrentItem(item);
    m_currentSyncBlocked = false;
    // A row with no browser item still clears the browser's current item, but announces no
    // selection.
    if (item)
        emit selected(item);
}

// A current item set by the program goes through the tree, which announces it as a selection.
void QtTreePropertyBrowser::slotCurrentBrowserItemChanged(QtBrowserItem *current)
{
    if (!m_currentSyncBlocked)
        m_treeWidget->setCurrentItem(m_treeItemOf.value(current));
}

// Changes the tree's current row without telling the browser.
void QtTreePropertyBrowser::setTreeCurrentItem(QTreeWidgetItem *treeItem)
{
    m_currentSyncBlocked = true;
    m_treeWidget->setCurrentItem(treeItem);
    m_currentSyncBlocked = false;
}
