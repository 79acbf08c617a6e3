/*
 * Gives plug-ins the model's objects by position and by id. Each call reads the shared model
 * through model()->read or readObject and keeps no list of its own, so the count and the positions
 * follow the model as it changes between calls. A found object is returned as a new ModelObject
 * bound to the same session, model and id.
 */
#include "ObjectCollection.h"

#include "ModelObject.h"

namespace Host {

ObjectCollection::ObjectCollection(std::shared_ptr<HostSession> session,
                                   std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT ObjectCollection::get_Count(LONG *result)
{
    // The count is taken inside one read of the model.
    return getValue<Tolvo::IModelObjectCollection>(
        "IModelObjectCollection::GetCount", result, [this] {
            return model()->read(
                [](const ModelData &data) { return static_cast<LONG>(data.objects.size()); });
        });
}

HRESULT ObjectCollection::raw_GetByIndex(LONG index, Tolvo::IModelObject **result)
{
    return getObject<Tolvo::IModelObjectCollection>(
        "IModelObjectCollection::GetByIndex", result, [&]() -> Tolvo::IModelObject * {
            // Only the id is taken inside the read, and the ModelObject is built after it. A
            // negative index or one past the end yields no id: with three objects, index 3 or -1
            // gives nullopt.
            const std::optional<ObjectId> id = model()->read([index](const ModelData &data) {
                return index >= 0 && static_cast<std::size_t>(index) < data.objects.size()
                           ? std::optional<ObjectId>(
                                 data.objects[static_cast<std::size_t>(index)].id)
                           : std::nullopt;
            });
            // A bad index is an error here, while GetById yields a null object for an unknown id.
            if (!id)
                throw HostError(DISP_E_BADINDEX,
                                QStringLiteral("No model object at index %1").arg(index));
            return ModelObject::create(sharedSession(), model(), *id)
                ->newReferenceAs<Tolvo::IModelObject>();
        });
}

HRESULT ObjectCollection::raw_GetById(TolvoObjectId id, Tolvo::IModelObject **result)
{
    return getObject<Tolvo::IModelObjectCollection>(
        "IModelObjectCollection::GetById", result, [&]() -> Tolvo::IModelObject * {
            const bool exists =
                model()->readObject(id, [](const ObjectData *object) { return object != nullptr; });
            // An id that is not in the model yields a null object rather than an error.
            if (!exists)
                return nullptr;
            return ModelObject::create(sharedSession(), model(), id)
                ->newReferenceAs<Tolvo::IModelObject>();
        });
}

} // namespace Host
