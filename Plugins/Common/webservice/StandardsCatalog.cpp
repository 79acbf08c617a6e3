/*
 * Fills and reads the catalogue's three tables. add keeps the first item of each code in items,
 * records every later arrival of that code in repeatedCodes, and lists every item under its group.
 */
#include "StandardsCatalog.h"

#include "PluginLog.h"

namespace WebService {

void StandardsCatalog::add(std::shared_ptr<CatalogItem> item)
{
    // emplace leaves the map as it is when the code is taken, and its false second is what marks
    // the repeat; the item is still moved into its group list afterwards.
    if (!items.emplace(item->code, item).second)
        repeatedCodes.insert(item->code);
    childrenByGroup[item->group].push_back(std::move(item));
}

std::shared_ptr<CatalogItem> StandardsCatalog::item(const std::string &id) const
{
    const auto found = items.find(id);
    if (found == items.end()) {
        qCDebug(pluginVorinLog) << "invalid catalog item id referenced";
        return {};
    }
    return found->second;
}

const StandardsCatalog::ItemList &StandardsCatalog::children(const std::string &id) const
{
    static const ItemList noChildren;
    const auto found = childrenByGroup.find(id);
    return found == childrenByGroup.end() ? noChildren : found->second;
}

} // namespace WebService
