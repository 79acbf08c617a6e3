#pragma once

#include "CatalogItem.h"
#include "ObjectIdCollection.h"
#include "PrivateIdFilter.h"
#include "SelectionStandards.h"

#include <QSet>
#include <QString>

#include <functional>
#include <set>
#include <string>

namespace CatalogProxy {

// The standards assigned to any of the selected host objects, following every change of what
// the selected objects carry.
class AssignedFilter final : public PrivateIdFilter
{
    Q_OBJECT

public:
    // The ids of the standards assigned to one object.
    using AssignedStandardsLookup = std::function<std::set<std::string>(TolvoObjectId)>;

    explicit AssignedFilter(AssignedStandardsLookup assignedStandards, QObject *parent = nullptr);

    // Filters again for the selection, changed or not: the assignments may have changed.
    void setObjects(const Plugin::ObjectIdCollection &ids);
    // Follows a change of the object's assignment of the standard (the signal of the document
    // that the lookup reads); filters again only when the standard comes or goes for the whole
    // selection.
    void onAssignmentChanged(TolvoObjectId object, const CatalogItemId &standard, bool assigned);

private:
    void chooseAssigned();

    const AssignedStandardsLookup m_assignedStandards;
    SelectionStandards m_selection;
    // The standards that some selected object carries, which the filter shows.
    QSet<QString> m_assigned;
};

} // namespace CatalogProxy
