#pragma once

#include <memory>
#include <vector>

class ns2__bimStandardList;
struct CatalogItem;

namespace WebService {

struct StandardsCatalog;

// Every standard of the catalogue answer as a catalogue item, in answer order. The texts are
// moved out of the answer, which keeps empty ones, so that the answer and the items never hold
// them twice.
std::vector<std::shared_ptr<CatalogItem>> takeCatalogItems(ns2__bimStandardList *answer);

// Enters every standard of the catalogue answer into the catalogue, in answer order, its texts
// taken out of the answer.
void addCatalogItems(StandardsCatalog &catalog, ns2__bimStandardList *answer);

// Adds the recommended object types of the "all_types" answer to the items they name. Unknown
// type texts are logged and skipped; types of unknown standards are dropped. The texts are taken
// out of the answer as they are used.
void addRecommendedTypes(StandardsCatalog &catalog, ns2__bimStandardList *answer);

} // namespace WebService
