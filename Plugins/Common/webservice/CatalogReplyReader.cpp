#include "CatalogReplyReader.h"

#include "PluginLog.h"
#include "RecommendedTypes.h"
#include "ReplyText.h"
#include "StandardsCatalog.h"

#include "soapStub.h"

namespace WebService {

namespace {

std::shared_ptr<CatalogItem> catalogItem(const ns2__bimStandard &standard)
{
    auto item = std::make_shared<CatalogItem>();
    item->name = replyText(standard.Name);
    item->book = replyText(standard.Book);
    item->key = replyText(standard.Key);
    item->metric = replyText(standard.Metric);
    item->typeLink = replyText(standard.TypeLink);
    item->code = replyText(standard.Code);
    item->group = replyText(standard.StGroup);
    return item;
}

void addRecommendedType(StandardsCatalog &catalog, const ns2__bimStandard &standard)
{
    const std::string &typeText = replyText(standard.ParamId);
    const auto &types = recommendedTypes();
    const auto type = types.find(typeText);
    if (type == types.end()) {
        qCWarning(pluginVorinLog) << "Failed to convert recommended type guid:" << typeText.c_str();
        return;
    }
    if (const auto item = catalog.item(replyText(standard.Code)))
        item->recommendedTypes.insert(type->second);
}

} // namespace

void addCatalogItems(StandardsCatalog &catalog, const ns2__bimStandardList *answer)
{
    if (answer == nullptr)
        return;
    catalog.items.reserve(answer->bimStandard.size());
    for (const ns2__bimStandard *standard : answer->bimStandard) {
        if (standard != nullptr)
            catalog.add(catalogItem(*standard));
    }
}

void addRecommendedTypes(StandardsCatalog &catalog, const ns2__bimStandardList *answer)
{
    if (answer == nullptr)
        return;
    for (const ns2__bimStandard *standard : answer->bimStandard) {
        if (standard != nullptr)
            addRecommendedType(catalog, *standard);
    }
}

} // namespace WebService
