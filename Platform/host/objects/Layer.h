#pragma once

#include "com/HostObject.h"
#include "model/ModelData.h"

#include <Tolvo.h>

namespace Host {

// One layer of an object, with its own material and quantities.
class Layer final : public HostObject<Layer, Tolvo::ILayer>
{
public:
    Layer(std::shared_ptr<HostSession> session, ObjectId servedObject, ObjectLayer layer);

    HRESULT STDMETHODCALLTYPE get_MaterialId(LONG *result) override;
    HRESULT STDMETHODCALLTYPE get_Quantities(Tolvo::IQuantityContainer **result) override;

private:
    const ObjectLayer m_layer;
};

} // namespace Host
