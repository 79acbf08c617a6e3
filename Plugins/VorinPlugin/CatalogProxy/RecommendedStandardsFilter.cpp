/*
 * Narrows catalogue rows to the standards whose recommended object types include every object type
 * in the current host selection. setObjects() resolves the selected ids to their types through the
 * object collection opened at construction and keeps that set. It then installs a predicate that
 * runs the lookup on each row's id and tests containment with std::includes.
 */
#include "RecommendedStandardsFilter.h"

#include "HostApplication.h"
#include "SourceRows.h"

#include <algorithm>

namespace CatalogProxy {

RecommendedStandardsFilter::RecommendedStandardsFilter(RecommendedTypesLookup recommendedTypes,
                                                       QObject *parent)
    : PrivateIdFilter(parent)
    , m_recommendedTypes(std::move(recommendedTypes))
    , m_objects(hostApplication()->GetProject()->GetModel()->GetObjects())
{}

void RecommendedStandardsFilter::setObjects(const Plugin::ObjectIdCollection &ids)
{
    ObjectTypes types = objectTypesOf(ids);
    if (types == m_selectionTypes)
        return;
    // Kept before the predicate runs: the predicate reads the kept types, so that
    // updateFilter() applies the same rule later.
    m_selectionTypes = std::move(types);
    setRowPredicate([this](const SourceRows &rows, int slot) {
        // The lambda captures this, so the predicate must not be kept past the filter's lifetime.
        return isRecommendedForSelection(rows.id(slot));
    });
}

RecommendedStandardsFilter::ObjectTypes
RecommendedStandardsFilter::objectTypesOf(const Plugin::ObjectIdCollection &ids)
{
    ObjectTypes types;
    // An id the collection cannot resolve adds no type, and repeated types collapse in the set.
    for (const TolvoObjectId id : ids) {
        const Tolvo::IModelObjectPtr object = m_objects->GetById(id);
        if (object)
            types.insert(object->GetObjectType());
    }
    return types;
}

bool RecommendedStandardsFilter::isRecommendedForSelection(const QString &standard) const
{
    const ObjectTypes recommended = m_recommendedTypes(standard.toStdString());
    // std::includes needs both ranges sorted by the comparator it is given, and both are
    // ObjectTypes sets ordered by GuidByteOrder. Example: recommended {A,B,C} with selection {A,C}
    // passes, but selection {A,D} fails.
    return std::includes(recommended.begin(), recommended.end(), m_selectionTypes.begin(),
                         m_selectionTypes.end(), GuidByteOrder());
}

} // namespace CatalogProxy
