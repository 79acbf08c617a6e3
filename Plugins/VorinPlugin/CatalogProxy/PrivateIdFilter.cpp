#include "PrivateIdFilter.h"

#include "SourceRows.h"
#include "SourceRowsCache.h"
#include "StandardsCatalogModel.h"

namespace CatalogProxy {

PrivateIdFilter::PrivateIdFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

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

// After any change of the source's rows the kept slots no longer name them, and after a change of
// its data the kept flags may no longer be the rows'; the accepted ids still hold.
void PrivateIdFilter::setSourceModel(QAbstractItemModel *sourceModel)
{
    for (const QMetaObject::Connection &connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    forgetRows();
    QSortFilterProxyModel::setSourceModel(sourceModel);
    if (!sourceModel)
        return;
    using Model = QAbstractItemModel;
    const auto forget = [this] { forgetRows(); };
    for (const auto signal : {&Model::rowsAboutToBeInserted, &Model::rowsAboutToBeRemoved})
        m_sourceConnections.push_back(connect(sourceModel, signal, this, forget));
    m_sourceConnections.push_back(connect(sourceModel, &Model::rowsAboutToBeMoved, this, forget));
    m_sourceConnections.push_back(
        connect(sourceModel, &Model::layoutAboutToBeChanged, this, forget));
    m_sourceConnections.push_back(connect(sourceModel, &Model::modelAboutToBeReset, this, forget));
    m_sourceConnections.push_back(connect(sourceModel, &Model::dataChanged, this, forget));
}

// A view expanding every row asks each for its flags twice. While the rows are kept, their flags
// come from there instead of from each row's item, reached through every model below.
Qt::ItemFlags PrivateIdFilter::flags(const QModelIndex &index) const
{
    if (m_rowsCurrent && index.column() == 0 && m_rows->knowsFlags()) {
        const QModelIndex source = mapToSource(index);
        const int slot = m_rows->childSlot(source.parent(), source.row());
        if (slot >= 0)
            return m_rows->flags(slot);
    }
    return QSortFilterProxyModel::flags(index);
}

// Walks the rows depth first, every row after the rows below it: a row is accepted when a
// descendant is, else when the predicate accepts it. A row whose id an accepted row carries is
// accepted as well, as filtering by id does.
void PrivateIdFilter::applyRowPredicate()
{
    QAbstractItemModel *const source = sourceModel();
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
        const int slot = m_rows->childSlot(sourceParent, sourceRow);
        if (slot >= 0)
            return m_acceptedById[static_cast<std::size_t>(slot)] != 0;
    }
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return acceptedIds().contains(StandardsCatalogModel::itemIdOf(row));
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
