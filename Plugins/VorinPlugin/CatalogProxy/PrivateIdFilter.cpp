#include "PrivateIdFilter.h"

#include "SourceRows.h"
#include "SourceRowsCache.h"
#include "StandardsCatalogModel.h"

#include <QAbstractProxyModel>

namespace CatalogProxy {

PrivateIdFilter::PrivateIdFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The filter drops a parent's rows, and may reuse their internal pointer for another
    // parent's, only where it says so before.
    const auto forget = [this] { forgetFlagsBelowParents(); };
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, forget);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, forget);
}

PrivateIdFilter::~PrivateIdFilter() = default;

void PrivateIdFilter::setPredicate(Predicate predicate)
{
    m_predicate = std::move(predicate);
    m_rowPredicate = nullptr;
    applyRowPredicate();
}

void PrivateIdFilter::setRowPredicate(RowPredicate predicate)
{
    m_predicate = nullptr;
    m_rowPredicate = std::move(predicate);
    applyRowPredicate();
}

void PrivateIdFilter::updateFilter()
{
    if (m_predicate)
        setPredicate(Predicate(m_predicate));
    else if (m_rowPredicate)
        setRowPredicate(RowPredicate(m_rowPredicate));
}

void PrivateIdFilter::setSourceModel(QAbstractItemModel *sourceModel)
{
    // The rows walked are the source's: the kept slots no longer name them.
    if (!m_choiceSource)
        forgetRows();
    QSortFilterProxyModel::setSourceModel(sourceModel);
    if (!m_choiceSource)
        watchChoiceRows();
}

void PrivateIdFilter::setChoiceSource(QAbstractItemModel *model)
{
    m_choiceSource = model;
    watchChoiceRows();
}

QAbstractItemModel *PrivateIdFilter::choiceModel() const
{
    return m_choiceSource ? m_choiceSource.data() : sourceModel();
}

// After any change of the rows chosen from the kept slots no longer name them, and after a change
// of their data the kept flags may no longer be the rows'; the accepted ids still hold.
void PrivateIdFilter::watchChoiceRows()
{
    for (const QMetaObject::Connection &connection : m_choiceRowConnections)
        disconnect(connection);
    m_choiceRowConnections.clear();
    forgetRows();
    QAbstractItemModel *const model = choiceModel();
    if (!model)
        return;
    using Model = QAbstractItemModel;
    const auto forget = [this] { forgetRows(); };
    for (const auto signal : {&Model::rowsAboutToBeInserted, &Model::rowsAboutToBeRemoved})
        m_choiceRowConnections.push_back(connect(model, signal, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::rowsAboutToBeMoved, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::layoutAboutToBeChanged, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::modelAboutToBeReset, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::dataChanged, this, forget));
}

// A view expanding every row asks each for its flags twice. While the rows are kept, their flags
// come from there instead of from each row's item, reached through every model below; and where
// every row below a parent has the same flags, as the standards of a group do, without even
// finding the row.
Qt::ItemFlags PrivateIdFilter::flags(const QModelIndex &index) const
{
    if (!m_rowsCurrent || index.column() != 0 || !index.isValid() || !m_rows->knowsFlags())
        return QSortFilterProxyModel::flags(index);
    const void *const parentKey = index.internalPointer();
    if (parentKey != m_lastParentKey) {
        auto found = m_flagsBelowParents.constFind(parentKey);
        if (found == m_flagsBelowParents.constEnd())
            found = m_flagsBelowParents.insert(parentKey, flagsBelowParentOf(index));
        m_lastParentKey = parentKey;
        m_lastFlagsBelowParent = found.value();
    }
    if (m_lastFlagsBelowParent >= 0)
        return Qt::ItemFlags(m_lastFlagsBelowParent);
    const int slot = slotOf(index);
    return slot >= 0 ? m_rows->flags(slot) : QSortFilterProxyModel::flags(index);
}

// The flags of every row below the parent of the index, when they all have the same; else -1.
int PrivateIdFilter::flagsBelowParentOf(const QModelIndex &index) const
{
    const int slot = slotOf(index);
    const std::optional<Qt::ItemFlags> flags =
        slot >= 0 ? m_rows->flagsOfEveryRowBelow(m_rows->parentSlot(slot)) : std::nullopt;
    return flags ? static_cast<int>(*flags) : -1;
}

int PrivateIdFilter::slotOf(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return walkedSlotOf(source.row(), source.parent());
}

void PrivateIdFilter::forgetFlagsBelowParents()
{
    m_flagsBelowParents.clear();
    m_lastParentKey = nullptr;
}

// Walks the rows depth first, every row after the rows below it: a row is accepted when a
// descendant is, else when the predicate accepts it. A row whose id an accepted row carries is
// accepted as well, as filtering by id does.
void PrivateIdFilter::applyRowPredicate()
{
    QAbstractItemModel *const source = choiceModel();
    const std::shared_ptr<const SourceRows> rows =
        source ? SourceRowsCache::rowsOf(*source) : nullptr;
    std::vector<char> accepted(rows ? static_cast<std::size_t>(rows->size()) : 0, 0);
    if (rows) {
        std::vector<char> descendantAccepted(accepted.size(), 0);
        const auto predicate =
            m_predicate ? RowPredicate([this, source](const SourceRows &walked, int slot) {
                return m_predicate(source, walked.parentIndex(slot), walked.rowNumber(slot));
            })
                        : m_rowPredicate;
        rows->forEachBelowFirst([&](int slot) {
            if (!descendantAccepted[slot] && !predicate(*rows, slot))
                return;
            accepted[slot] = 1;
            if (rows->parentSlot(slot) >= 0)
                descendantAccepted[rows->parentSlot(slot)] = 1;
        });
        if (rows->idShared()) {
            std::vector<char> idAccepted(accepted.size(), 0);
            for (int slot = 0; slot < rows->size(); ++slot)
                idAccepted[rows->firstWithSameId(slot)] |= accepted[slot];
            for (int slot = 0; slot < rows->size(); ++slot)
                accepted[slot] = idAccepted[rows->firstWithSameId(slot)];
        }
    }
    // What the filter shows changes only when the accepted rows do: the rows it holds were all
    // chosen with the rule it had.
    const bool unchanged = m_rowsCurrent && rows == m_rows && accepted == m_acceptedById;
    if (rows != m_rows)
        forgetFlagsBelowParents();
    m_rows = rows;
    m_rowsCurrent = rows != nullptr;
    m_acceptedById = std::move(accepted);
    m_acceptedIds.clear();
    m_acceptedIdsTaken = false;
    if (!unchanged)
        invalidateFilter();
    emit filtered();
}

bool PrivateIdFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_rowsCurrent) {
        const int slot = walkedSlotOf(sourceRow, sourceParent);
        if (slot >= 0)
            return m_acceptedById[static_cast<std::size_t>(slot)] != 0;
    }
    // A filter that accepts nothing yet, as one just put into the chain, reads no row's id.
    const QSet<QString> &accepted = acceptedIds();
    if (accepted.isEmpty())
        return false;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return accepted.contains(StandardsCatalogModel::itemIdOf(row));
}

int PrivateIdFilter::walkedSlotOf(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *const walked = choiceModel();
    if (sourceModel() == walked)
        return m_rows->childSlot(sourceParent, sourceRow);
    // The source shows rows of the model walked through proxies.
    QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    while (row.isValid() && row.model() != walked) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(row.model());
        if (!proxy)
            return -1;
        row = proxy->mapToSource(row);
    }
    return row.isValid() ? m_rows->childSlot(row.parent(), row.row()) : -1;
}

void PrivateIdFilter::forgetRows()
{
    m_rowsCurrent = false;
}

const QSet<QString> &PrivateIdFilter::acceptedIds() const
{
    if (!m_acceptedIdsTaken && m_rows) {
        for (int slot = 0; slot < m_rows->size(); ++slot) {
            if (m_acceptedById[static_cast<std::size_t>(slot)])
                m_acceptedIds.insert(m_rows->id(slot));
        }
    }
    m_acceptedIdsTaken = true;
    return m_acceptedIds;
}

} // namespace CatalogProxy
