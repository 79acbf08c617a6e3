#pragma once

#include <memory>
#include <vector>

class ns2__bimStandardList;
struct CatalogItem;

namespace WebService {

struct StandardsCatalog;

// Both readers run before the context that read the answer makes its next call. The texts of an
// answer without references between its elements (id and href) are moved out of it, which keeps
// empty ones, so that the answer and the catalogue never hold them twice; those of an answer with
// references are copied, and a standard that such an answer names from several places is read
// once.

// Every standard of the catalogue answer as a catalogue item, in answer order.
std::vector<std::shared_ptr<CatalogItem>> takeCatalogItems(ns2__bimStandardList *answer);

// Enters every standard of the catalogue answer into the catalogue, in answer order.
void addCatalogItems(StandardsCatalog &catalog, ns2__bimStandardList *answer);

// Adds the recommended object types of the "all_types" answer to the items they name. Unknown
// type texts are logged and skipped; types of unknown standards are dropped.
void addRecommendedTypes(StandardsCatalog &catalog, ns2__bimStandardList *answer);

} // namespace WebService
