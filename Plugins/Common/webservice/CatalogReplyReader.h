#pragma once

class ns2__bimStandardList;

namespace WebService {

struct StandardsCatalog;

// Enters every standard of the catalogue answer into the catalogue, in answer order.
void addCatalogItems(StandardsCatalog &catalog, const ns2__bimStandardList *answer);

// Adds the recommended object types of the "all_types" answer to the items they name. Unknown
// type texts are logged and skipped; types of unknown standards are dropped.
void addRecommendedTypes(StandardsCatalog &catalog, const ns2__bimStandardList *answer);

} // namespace WebService
