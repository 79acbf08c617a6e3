/*
 * Reads the host model's objects for the estimate records. modelObjects fetches the object
 * collection anew on each call, forEachObjectId walks it by index, and the two public functions
 * gather every id into a set or the visible ones, in model order, into a vector. activeModelView
 * turns an active view that is no model view into a logged error and a thrown std::runtime_error.
 */
#include "HostModelObjects.h"

#include "HostApplication.h"
#include "PluginLog.h"

#include <stdexcept>

namespace {

const char modelViewQueryFailure[] = "Failed QueryInterface(IModelView*)";

Tolvo::IModelViewPtr activeModelView()
{
    // A null pointer means the active view does not offer IModelView.
    const Tolvo::IModelViewPtr view(hostApplication()->GetActiveView());
    if (!view) {
        qCCritical(pluginVorinLog) << modelViewQueryFailure;
        throw std::runtime_error(modelViewQueryFailure);
    }
    return view;
}

Tolvo::IModelObjectCollectionPtr modelObjects()
{
    return hostApplication()->GetProject()->GetModel()->GetObjects();
}

// Calls `visit` with the id of every object, asking the count anew before each object.
template<class Visit>
void forEachObjectId(const Tolvo::IModelObjectCollectionPtr &objects, Visit &&visit)
{
    // An object added or removed during the walk changes the bound the next step compares with.
    for (LONG index = 0; index < objects->GetCount(); ++index)
        visit(objects->GetByIndex(index)->GetId());
}

} // namespace

std::unordered_set<TolvoObjectId> modelObjectIds()
{
    std::unordered_set<TolvoObjectId> ids;
    forEachObjectId(modelObjects(), [&ids](TolvoObjectId id) { ids.insert(id); });
    return ids;
}

std::vector<TolvoObjectId> visibleModelObjectIds()
{
    // The view is fetched first, so a non-model view throws before any object is read.
    const Tolvo::IModelViewPtr view = activeModelView();
    std::vector<TolvoObjectId> ids;
    forEachObjectId(modelObjects(), [&](TolvoObjectId id) {
        // Any VARIANT_BOOL other than VARIANT_FALSE counts as visible.
        if (view->IsVisible(id) != VARIANT_FALSE)
            ids.push_back(id);
    });
    return ids;
}
