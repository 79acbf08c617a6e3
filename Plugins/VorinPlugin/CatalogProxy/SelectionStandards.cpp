/*
 * Counts, for each standard, how many distinct selected objects carry it. select() rebuilds both
 * maps from the lookup. update() then adjusts one object's set and that standard's count, so every
 * count equals the number of per-object sets holding the standard.
 */
#include "SelectionStandards.h"

namespace CatalogProxy {

void SelectionStandards::select(const Plugin::ObjectIdCollection &ids,
                                const StandardsLookup &standardsOf)
{
    m_standardsOf.clear();
    m_carriers.clear();
    for (const TolvoObjectId object : ids) {
        if (m_standardsOf.count(object) != 0)
            continue;
        std::set<CatalogItemId> &carried = m_standardsOf[object];
        carried = standardsOf(object);
        for (const CatalogItemId &standard : carried)
            ++m_carriers[standard];
    }
}

bool SelectionStandards::update(TolvoObjectId object, const CatalogItemId &standard, bool carried)
{
    const auto selected = m_standardsOf.find(object);
    if (selected == m_standardsOf.end())
        return false;
    if (carried) {
        if (!selected->second.insert(standard).second)
            return false;
        ++m_carriers[standard];
        return true;
    }
    // A standard the object did not carry returns before the count is touched, so a decrement
    // always finds an entry above zero.
    if (selected->second.erase(standard) == 0)
        return false;
    const auto count = m_carriers.find(standard);
    // Removing a count at zero keeps carrierCounts() to carried standards only.
    if (--count->second == 0)
        m_carriers.erase(count);
    return true;
}

std::size_t SelectionStandards::carrierCount(const CatalogItemId &standard) const
{
    const auto count = m_carriers.find(standard);
    return count != m_carriers.end() ? count->second : 0;
}

} // namespace CatalogProxy
