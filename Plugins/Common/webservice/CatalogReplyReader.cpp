#include "CatalogReplyReader.h"

#include "LogText.h"
#include "PluginLog.h"
#include "RecommendedTypes.h"
#include "ReplyReferences.h"
#include "StandardsCatalog.h"

#include "soapStub.h"

#include <unordered_set>

namespace WebService {

namespace {

// How the texts of an answer reach the catalogue. An answer without references between its
// elements holds each text in one member only, so its texts are taken out of it: the answer and
// the catalogue never hold them twice. An answer with references (id and href) can name one
// standard or one text from several places: its texts are copied, since a text taken once would
// read as empty from the next place, and a standard that it names twice is read once.
class AnswerTexts final
{
public:
    explicit AnswerTexts(const ns2__bimStandardList &answer)
        : m_shared(replyHasReferences(answer.soap))
    {}

    // The text of a member; a nil or absent member reads as empty.
    std::string text(std::string *member) const
    {
        if (member == nullptr)
            return std::string();
        return m_shared ? *member : std::move(*member);
    }

    // False for a standard that the answer named before.
    bool firstSight(const ns2__bimStandard *standard)
    {
        return !m_shared || m_seen.insert(standard).second;
    }

private:
    const bool m_shared;
    std::unordered_set<const ns2__bimStandard *> m_seen;
};

std::shared_ptr<CatalogItem> catalogItem(ns2__bimStandard &standard, const AnswerTexts &texts)
{
    auto item = std::make_shared<CatalogItem>();
    item->name = texts.text(standard.Name);
    item->book = texts.text(standard.Book);
    item->key = texts.text(standard.Key);
    item->metric = texts.text(standard.Metric);
    item->typeLink = texts.text(standard.TypeLink);
    item->code = texts.text(standard.Code);
    item->group = texts.text(standard.StGroup);
    return item;
}

// The row's texts are taken out of the answer where it allows, so that each is freed once it has
// been used while the catalogue's type sets grow.
void addRecommendedType(StandardsCatalog &catalog, ns2__bimStandard &standard,
                        const AnswerTexts &texts)
{
    const std::string typeText = texts.text(standard.ParamId);
    const std::string code = texts.text(standard.Code);
    const auto &types = recommendedTypes();
    const auto type = types.find(typeText);
    if (type == types.end()) {
        qCWarning(pluginVorinLog) << "Failed to convert recommended type guid:"
                                  << LogText::oneLine(typeText).c_str();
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
    AnswerTexts texts(*answer);
    items.reserve(answer->bimStandard.size());
    for (ns2__bimStandard *standard : answer->bimStandard) {
        if (standard != nullptr && texts.firstSight(standard))
            items.push_back(catalogItem(*standard, texts));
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
    AnswerTexts texts(*answer);
    for (ns2__bimStandard *standard : answer->bimStandard) {
        if (standard != nullptr && texts.firstSight(standard))
            addRecommendedType(catalog, *standard, texts);
    }
}

} // namespace WebService
