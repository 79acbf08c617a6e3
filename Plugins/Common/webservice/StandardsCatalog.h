#pragma once

#include "CatalogItem.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace WebService {

// The service's catalogue of standards. Built once on a pool thread, then only read, from any
// thread, by the catalogue model, its filters and the record operations.
struct StandardsCatalog
{
    using ItemList = std::vector<std::shared_ptr<CatalogItem>>;

    // Enters the item under its code unless that code is already taken, and lists it under its
    // group in any case, so a duplicate code still shows in its group.
    void add(std::shared_ptr<CatalogItem> item);

    // The item of a code; empty, with a debug line, for an unknown code.
    std::shared_ptr<CatalogItem> item(const std::string &id) const;
    // The items listed under a group id, in answer order; an empty list that stays valid for the
    // life of the process when the group has none.
    const ItemList &children(const std::string &id) const;

    // Every item by its code; the first item of a code stays.
    std::unordered_map<std::string, std::shared_ptr<CatalogItem>> items;
    // Every item, duplicates of a code included, in the list of its group. Named apart from
    // children() since a member and a function cannot share a name.
    std::unordered_map<std::string, ItemList> childrenByGroup;
    // The codes listed more than once, so that whoever shows the items can tell which may share
    // a code without comparing every code with every other.
    std::unordered_set<std::string> repeatedCodes;
};

} // namespace WebService
