#include "PrivateIdFilter.h"

#include "StandardsCatalogModel.h"

namespace CatalogProxy {

PrivateIdFilter::PrivateIdFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

void PrivateIdFilter::setPredicate(Predicate predicate)
{
    m_predicate = std::move(predicate);
    m_acceptedIds.clear();
    if (sourceModel())
        acceptRowsBelow(QModelIndex());
    invalidateFilter();
    emit filtered();
}

void PrivateIdFilter::updateFilter()
{
    if (m_predicate)
        setPredicate(Predicate(m_predicate));
}

bool PrivateIdFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_acceptedIds.contains(StandardsCatalogModel::itemIdOf(row));
}

// Depth first: a row is accepted when a descendant is, else when the predicate accepts it.
bool PrivateIdFilter::acceptRowsBelow(const QModelIndex &parent)
{
    QAbstractItemModel *const source = sourceModel();
    bool acceptedAny = false;
    for (int row = 0, rows = source->rowCount(parent); row < rows; ++row) {
        const QModelIndex index = source->index(row, 0, parent);
        const bool descendantAccepted = source->hasChildren(index) && acceptRowsBelow(index);
        if (descendantAccepted || m_predicate(source, parent, row)) {
            m_acceptedIds.insert(StandardsCatalogModel::itemIdOf(index));
            acceptedAny = true;
        }
    }
    return acceptedAny;
}

} // namespace CatalogProxy
