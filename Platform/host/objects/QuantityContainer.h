#pragma once

#include "com/HostObject.h"
#include "model/ModelData.h"

#include <Tolvo.h>

namespace Host {

// The quantities of an object, a layer or a reinforcement usage; it serves the model object they
// belong to. Quantities do not change while the host runs, so the container keeps its own copy.
class QuantityContainer final : public HostObject<QuantityContainer, Tolvo::IQuantityContainer>
{
public:
    QuantityContainer(std::shared_ptr<HostSession> session, ObjectId servedObject,
                      QuantitySet quantities);

    HRESULT STDMETHODCALLTYPE raw_HasQuantity(GUID quantityId, VARIANT_BOOL *result) override;
    HRESULT STDMETHODCALLTYPE raw_Get(GUID quantityId, Tolvo::IQuantity **result) override;

private:
    const QuantitySet m_quantities;
};

} // namespace Host
