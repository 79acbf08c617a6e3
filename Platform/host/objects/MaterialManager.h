/*
 * Declares the manager that turns material ids into material objects, using the building model it
 * is bound to.
 */
#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The project's materials, by id.
class MaterialManager final : public ModelBoundObject<MaterialManager, Tolvo::IMaterialManager>
{
public:
    MaterialManager(std::shared_ptr<HostSession> session, std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE raw_GetMaterial(LONG materialId, Tolvo::IMaterial **result) override;
};

} // namespace Host
