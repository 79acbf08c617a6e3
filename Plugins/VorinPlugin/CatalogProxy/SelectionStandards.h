#pragma once

#include "CatalogItem.h"
#include "ObjectIdCollection.h"

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

namespace CatalogProxy {

// The standards that the selected host objects carry, with the number of selected objects that
// carry each: one object's change of one standard is followed by looking at that object and
// that standard alone, never at the whole selection.
class SelectionStandards final
{
public:
    // The standards one object carries.
    using StandardsLookup = std::function<std::set<CatalogItemId>(TolvoObjectId)>;

    // Takes what every selected object carries; an object selected twice counts once.
    void select(const Plugin::ObjectIdCollection &ids, const StandardsLookup &standardsOf);
    // Follows a change of whether `object` carries `standard`. Returns whether the number of the
    // standard's carriers changed; an object outside the selection changes nothing.
    bool update(TolvoObjectId object, const CatalogItemId &standard, bool carried);

    std::size_t objectCount() const { return m_standardsOf.size(); }
    std::size_t carrierCount(const CatalogItemId &standard) const;
    // Every standard that a selected object carries, with the number of its carriers.
    const std::map<CatalogItemId, std::size_t> &carrierCounts() const { return m_carriers; }

private:
    std::unordered_map<TolvoObjectId, std::set<CatalogItemId>> m_standardsOf;
    std::map<CatalogItemId, std::size_t> m_carriers;
};

} // namespace CatalogProxy
