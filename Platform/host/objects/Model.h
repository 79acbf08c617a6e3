#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The building model of the open project.
class Model final : public ModelBoundObject<Model, Tolvo::IModel>
{
public:
    Model(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE get_Objects(Tolvo::IModelObjectCollection **result) override;
    HRESULT STDMETHODCALLTYPE raw_CreateOperation(Tolvo::IOperation **result) override;
};

} // namespace Host
