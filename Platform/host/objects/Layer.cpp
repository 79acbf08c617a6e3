/*
 * One layer of an object. The material id and quantities are copied in at creation, and each
 * Quantities call builds a new container tagged with the object the layer belongs to.
 */
#include "Layer.h"

#include "QuantityContainer.h"

namespace Host {

Layer::Layer(std::shared_ptr<HostSession> session, ObjectId servedObject, ObjectLayer layer)
    : HostObject(std::move(session), servedObject)
    , m_layer(std::move(layer))
{}

HRESULT Layer::get_MaterialId(LONG *result)
{
    return getValue<Tolvo::ILayer>("ILayer::GetMaterialId", result,
                                   [this] { return m_layer.materialId; });
}

HRESULT Layer::get_Quantities(Tolvo::IQuantityContainer **result)
{
    return getObject<Tolvo::ILayer>("ILayer::GetQuantities", result, [this] {
        return QuantityContainer::create(sharedSession(), *servedObject(), m_layer.quantities)
            ->newReferenceAs<Tolvo::IQuantityContainer>();
    });
}

} // namespace Host
