#pragma once

class ns2__bimStandardList;

namespace WebService {

struct StandardsCatalog;

// Enters every standard of the catalogue answer into the catalogue, in answer order. The texts
// are moved out of the answer, which keeps empty ones, so that the answer and the catalogue never
// hold them twice.
void addCatalogItems(StandardsCatalog &catalog, ns2__bimStandardList *answer);

// Adds the recommended object types of the "all_types" answer to the items they name. Unknown
// type texts are logged and skipped; types of unknown standards are dropped. The texts are taken
// out of the answer as they are used.
void addRecommendedTypes(StandardsCatalog &catalog, ns2__bimStandardList *answer);

} // namespace WebService
