#include "CatalogReplyReader.h"

#include "PluginLog.h"
#include "RecommendedTypes.h"
#include "StandardsCatalog.h"

#include "soapStub.h"

namespace WebService {

namespace {

// The text of a member, taken out of the answer; a nil or absent member reads as empty.
std::string takenText(std::string *text)
{
    return text != nullptr ? std::move(*text) : std::string();
}

std::shared_ptr<CatalogItem> catalogItem(ns2__bimStandard &standard)
{
    auto item = std::make_shared<CatalogItem>();
    item->name = takenText(standard.Name);
    item->book = takenText(standard.Book);
    item->key = takenText(standard.Key);
    item->metric = takenText(standard.Metric);
    item->typeLink = takenText(standard.TypeLink);
    item->code = takenText(standard.Code);
    item->group = takenText(standard.StGroup);
    return item;
}

// The row's texts are taken out of the answer, so that each is freed once it has been used while
// the catalogue's type sets grow.
void addRecommendedType(StandardsCatalog &catalog, ns2__bimStandard &standard)
{
    const std::string typeText = takenText(standard.ParamId);
    const std::string code = takenText(standard.Code);
    const auto &types = recommendedTypes();
    const auto type = types.find(typeText);
    if (type == types.end()) {
        qCWarning(pluginVorinLog) << "Failed to convert recommended type guid:" << typeText.c_str();
        return;
    }
    if (const auto item = catalog.item(code))
        item->recommendedTypes.insert(type->second);
}

} // namespace

std::vector<std::shared_ptr<CatalogItem>> takeCatalogItems(ns2__bimStandardList *answer)
{
    std::vector<std::shared_ptr<CatalogItem>> items;
    if (answer == nullptr)
        return items;
    items.reserve(answer->bimStandard.size());
    for (ns2__bimStandard *standard : answer->bimStandard) {
        if (standard != nullptr)
            items.push_back(catalogItem(*standard));
    }
    return items;
}

void addCatalogItems(StandardsCatalog &catalog, ns2__bimStandardList *answer)
{
    std::vector<std::shared_ptr<CatalogItem>> items = takeCatalogItems(answer);
    catalog.items.reserve(items.size());
    for (std::shared_ptr<CatalogItem> &item : items)
        catalog.add(std::move(item));
}

void addRecommendedTypes(StandardsCatalog &catalog, ns2__bimStandardList *answer)
{
    if (answer == nullptr)
        return;
    for (ns2__bimStandard *standard : answer->bimStandard) {
        if (standard != nullptr)
            addRecommendedType(catalog, *standard);
    }
}

} // namespace WebService
