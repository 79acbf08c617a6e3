/*
 * Declares the model-bound collection that lists every model object in model order and looks one
 * up by index or by id.
 */
#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// All objects of the model, in model order.
class ObjectCollection final
    : public ModelBoundObject<ObjectCollection, Tolvo::IModelObjectCollection>
{
public:
    ObjectCollection(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE get_Count(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_GetByIndex(LONG index, Tolvo::IModelObject **result) override;
    HRESULT STDMETHODCALLTYPE raw_GetById(TolvoObjectId id, Tolvo::IModelObject **result) override;
};

} // namespace Host
