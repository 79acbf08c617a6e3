/*
 * Entry point to one building model. Objects and CreateOperation each make a new collection or
 * operation bound to the same model this object was created with, so they all work on that model.
 */
#include "Model.h"

#include "ObjectCollection.h"
#include "Operation.h"

namespace Host {

Model::Model(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model)
    : ModelBoundObject(std::move(session), std::move(model))
{}

HRESULT Model::get_Objects(Tolvo::IModelObjectCollection **result)
{
    return getObject<Tolvo::IModel>("IModel::GetObjects", result, [this] {
        return ObjectCollection::create(sharedSession(), model())
            ->newReferenceAs<Tolvo::IModelObjectCollection>();
    });
}

HRESULT Model::raw_CreateOperation(Tolvo::IOperation **result)
{
    return getObject<Tolvo::IModel>("IModel::CreateOperation", result, [this] {
        return Operation::create(sharedSession(), model())->newReferenceAs<Tolvo::IOperation>();
    });
}

} // namespace Host
