#pragma once

#include "com/HostObject.h"
#include "model/ModelData.h"

#include <Tolvo.h>

namespace Host {

// The layers of one object, from the reference side outwards.
class LayerCollection final : public HostObject<LayerCollection, Tolvo::ILayerCollection>
{
public:
    LayerCollection(std::shared_ptr<HostSession> session, ObjectId servedObject,
                    std::vector<ObjectLayer> layers);

    HRESULT STDMETHODCALLTYPE get_Count(LONG *result) override;
    HRESULT STDMETHODCALLTYPE raw_Get(LONG index, Tolvo::ILayer **result) override;

private:
    const std::vector<ObjectLayer> m_layers;
};

} // namespace Host
