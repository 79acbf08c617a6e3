#include "AssignedFilter.h"

#include "StandardsCatalogModel.h"

namespace CatalogProxy {

AssignedFilter::AssignedFilter(AssignedStandardsLookup assignedStandards, QObject *parent)
    : PrivateIdFilter(parent)
    , m_assignedStandards(std::move(assignedStandards))
{}

void AssignedFilter::setObjects(const Plugin::ObjectIdCollection &ids)
{
    QSet<QString> assigned;
    for (const TolvoObjectId object : ids) {
        for (const std::string &standard : m_assignedStandards(object))
            assigned.insert(QString::fromStdString(standard));
    }
    setPredicate([assigned](QAbstractItemModel *source, const QModelIndex &parent, int row) {
        return assigned.contains(StandardsCatalogModel::itemIdOf(source->index(row, 0, parent)));
    });
}

} // namespace CatalogProxy
