#pragma once

#include "ObjectIdCollection.h"
#include "PrivateIdFilter.h"

#include <functional>
#include <set>
#include <string>

namespace CatalogProxy {

// The standards assigned to any of the selected host objects.
class AssignedFilter final : public PrivateIdFilter
{
    Q_OBJECT

public:
    // The ids of the standards assigned to one object.
    using AssignedStandardsLookup = std::function<std::set<std::string>(TolvoObjectId)>;

    explicit AssignedFilter(AssignedStandardsLookup assignedStandards, QObject *parent = nullptr);

    // Filters again for the selection, changed or not: the assignments may have changed.
    void setObjects(const Plugin::ObjectIdCollection &ids);

private:
    const AssignedStandardsLookup m_assignedStandards;
};

} // namespace CatalogProxy
