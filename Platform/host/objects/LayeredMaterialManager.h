/*
 * Declares the manager that resolves layered-material ids against the building model it was
 * created with, returning a new named item per call.
 */
#pragma once

#include "ModelBoundObject.h"

#include <Tolvo.h>

namespace Host {

// The project's layered materials (layer build-ups), by id.
class LayeredMaterialManager final
    : public ModelBoundObject<LayeredMaterialManager, Tolvo::ILayeredMaterialManager>
{
public:
    LayeredMaterialManager(std::shared_ptr<HostSession> session,
                           std::shared_ptr<BuildingModel> model);

    HRESULT STDMETHODCALLTYPE raw_GetLayeredMaterial(LONG layeredMaterialId,
                                                     Tolvo::ILayeredMaterial **result) override;
};

} // namespace Host
