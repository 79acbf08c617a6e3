#include "AssignedFilter.h"

#include "SourceRows.h"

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
    setRowPredicate(
        [assigned](const SourceRows &rows, int slot) { return assigned.contains(rows.id(slot)); });
}

} // namespace CatalogProxy
