#include "AssignedFilter.h"

#include "SourceRows.h"

namespace CatalogProxy {

AssignedFilter::AssignedFilter(AssignedStandardsLookup assignedStandards, QObject *parent)
    : PrivateIdFilter(parent)
    , m_assignedStandards(std::move(assignedStandards))
{}

void AssignedFilter::setObjects(const Plugin::ObjectIdCollection &ids)
{
    m_selection.select(ids, m_assignedStandards);
    chooseAssigned();
}

void AssignedFilter::onAssignmentChanged(TolvoObjectId object, const CatalogItemId &standard,
                                         bool /*assigned*/)
{
    const bool carried = m_assignedStandards(object).count(standard) != 0;
    if (!m_selection.update(object, standard, carried))
        return;
    const bool shown = m_selection.carrierCount(standard) != 0;
    if (shown != m_assigned.contains(QString::fromStdString(standard)))
        chooseAssigned();
}

// The predicate reads the standards the filter keeps, so that choosing again among new rows
// (updateFilter) applies what the selection carries then.
void AssignedFilter::chooseAssigned()
{
    m_assigned.clear();
    for (const auto &carried : m_selection.carrierCounts())
        m_assigned.insert(QString::fromStdString(carried.first));
    setRowPredicate(
        [this](const SourceRows &rows, int slot) { return m_assigned.contains(rows.id(slot)); });
}

} // namespace CatalogProxy
