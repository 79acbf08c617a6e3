/*
 * Builds a linear-probing table over the catalogue's groups, each slot keeping the group's hash,
 * its entry and its number in insertion order.
 */
#include "CatalogChildLists.h"

#include "StandardsCatalog.h"

#include <functional>

CatalogChildLists::CatalogChildLists(const WebService::StandardsCatalog &catalogue)
{
    std::size_t capacity = 16;
    // The table stays at most half full, so every probe meets an empty slot; e.g. 20 groups: 16,
    // 32, 64.
    while (capacity < 2 * catalogue.childrenByGroup.size())
        capacity *= 2;
    m_slots.resize(capacity);
    m_mask = capacity - 1;
    for (const Group &group : catalogue.childrenByGroup) {
        const std::size_t hash = std::hash<std::string_view>()(group.first);
        std::size_t at = hash & m_mask;
        while (m_slots[at].group)
            at = (at + 1) & m_mask;
        m_slots[at] = {hash, &group, m_groupCount++};
    }
}

CatalogChildLists::Listed CatalogChildLists::listed(std::string_view id) const
{
    static const ItemList none;
    const std::size_t hash = std::hash<std::string_view>()(id);
    // A probe ends at the first empty slot; an unknown id gets the shared empty list and -1.
    for (std::size_t at = hash & m_mask; m_slots[at].group; at = (at + 1) & m_mask) {
        const Slot &slot = m_slots[at];
        if (slot.hash == hash && slot.group->first == id)
            return {slot.group->second, slot.number};
    }
    return {none, -1};
}
