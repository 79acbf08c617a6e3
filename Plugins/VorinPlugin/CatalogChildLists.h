#pragma once

#include "CatalogItem.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace WebService {
struct StandardsCatalog;
}

// The catalogue's lists of items by group, as StandardsCatalog::children gives them, in one
// open-addressed table of their own. A walk of the whole catalogue asks for the list of every
// item it meets, standards included; here a standard's code is looked up without the division
// and the chase through the nodes of the catalogue's own table, which cost more than the rest of
// the walk at 100,000 standards. Valid as long as the catalogue lives unchanged.
class CatalogChildLists final
{
public:
    using ItemList = std::vector<std::shared_ptr<CatalogItem>>;

    // The items listed under an id, in answer order, and the id's number among the ids that list
    // items (0 to groupCount() - 1; -1 when the id lists none), so that a walk can keep marks of
    // its own per group in an array.
    struct Listed
    {
        const ItemList &items;
        int group;
    };

    explicit CatalogChildLists(const WebService::StandardsCatalog &catalogue);

    Listed listed(std::string_view id) const;
    // The items listed under the id, in answer order; an empty list when there are none.
    const ItemList &of(std::string_view id) const { return listed(id).items; }
    int groupCount() const { return m_groupCount; }

private:
    using Group = std::pair<const std::string, ItemList>;

    struct Slot
    {
        std::size_t hash = 0;
        // The group's entry in the catalogue's own table.
        const Group *group = nullptr;
        int number = -1;
    };

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    int m_groupCount = 0;
};
