/*
 * Controls which objects are hidden. The hidden set is stored in the model data rather than in
 * this object. SetVisibility writes it and then notifies listeners, and IsVisible and
 * VisibleObjectIds read it.
 */
#include "ModelView.h"

#include "com/Conversions.h"

namespace Host {

ModelView::ModelView(std::shared_ptr<HostSession> session)
    : HostObject(std::move(session))
{}

HRESULT ModelView::raw_SetVisibility(SAFEARRAY *objectIds, VARIANT_BOOL visible)
{
    return call<Tolvo::IModelView>("IModelView::SetVisibility", [&] {
        // The ids are converted before the model is locked for writing.
        const std::vector<ObjectId> ids = readIdArray(objectIds);
        session().model()->write([&](ModelData &data) {
            for (const ObjectId id : ids) {
                // Any non-zero VARIANT_BOOL counts as visible. Ids are not checked against the
                // objects, so an unknown id is simply added to or removed from the hidden set.
                if (visible != VARIANT_FALSE)
                    data.hiddenObjects.erase(id);
                else
                    data.hiddenObjects.insert(id);
            }
        });
        // Listeners are told after write returns, once per call, whatever the number of ids.
        session().listeners().visibilityChanged();
        return S_OK;
    });
}

HRESULT ModelView::raw_IsVisible(TolvoObjectId id, VARIANT_BOOL *result)
{
    return getValue<Tolvo::IModelView>("IModelView::IsVisible", result, [&] {
        const bool visible = session().model()->readWithObject(
            id, [id](const ModelData &data, const ObjectData *object) {
                // An id with no object answers not visible, even if it is not hidden.
                return object && data.hiddenObjects.count(id) == 0;
            });
        return visible ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT ModelView::get_VisibleObjectIds(SAFEARRAY **result)
{
    return getObject<Tolvo::IModelView>("IModelView::GetVisibleObjectIds", result, [this] {
        return newIdArray(session().model()->read([](const ModelData &data) {
            std::vector<ObjectId> ids;
            // Ids come out in model order, skipping hidden ones.
            for (const ObjectData &object : data.objects) {
                if (data.hiddenObjects.count(object.id) == 0)
                    ids.push_back(object.id);
            }
            return ids;
        }));
    });
}

} // namespace Host
