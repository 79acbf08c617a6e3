#pragma once

#include "CatalogItem.h"
#include "ObjectIdCollection.h"
#include "PrivateIdFilter.h"

#include <Tolvo.h>

#include <functional>
#include <set>
#include <string>

namespace CatalogProxy {

// The standards recommended for every object type of the selected host objects.
class RecommendedStandardsFilter final : public PrivateIdFilter
{
    Q_OBJECT

public:
    using ObjectTypes = std::set<GUID, GuidByteOrder>;
    // The host object types for which one standard is recommended.
    using RecommendedTypesLookup = std::function<ObjectTypes(const CatalogItemId &)>;

    // Opens the host model's object collection; a missing host application, project or model
    // raises the host's COM error.
    explicit RecommendedStandardsFilter(RecommendedTypesLookup recommendedTypes,
                                        QObject *parent = nullptr);

    // Filters again only when the selection's object types differ from the last ones; until
    // a selection with types has arrived no row is shown, an empty type set after that shows
    // every row.
    void setObjects(const Plugin::ObjectIdCollection &ids);

private:
    ObjectTypes objectTypesOf(const Plugin::ObjectIdCollection &ids);
    bool isRecommendedForSelection(const QString &standard) const;

    const RecommendedTypesLookup m_recommendedTypes;
    Tolvo::IModelObjectCollectionPtr m_objects;
    ObjectTypes m_selectionTypes;
};

} // namespace CatalogProxy
