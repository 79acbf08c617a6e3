/*
 * Holds a copy of an object's layers. Count gives their number, and Get wraps one layer, by
 * zero-based index, in a new Layer for the same object.
 */
#include "LayerCollection.h"

#include "Layer.h"

namespace Host {

LayerCollection::LayerCollection(std::shared_ptr<HostSession> session, ObjectId servedObject,
                                 std::vector<ObjectLayer> layers)
    : HostObject(std::move(session), servedObject)
    , m_layers(std::move(layers))
{}

HRESULT LayerCollection::get_Count(LONG *result)
{
    return getValue<Tolvo::ILayerCollection>("ILayerCollection::GetCount", result,
                                             [this] { return static_cast<LONG>(m_layers.size()); });
}

HRESULT LayerCollection::raw_Get(LONG index, Tolvo::ILayer **result)
{
    return getObject<Tolvo::ILayerCollection>("ILayerCollection::Get", result, [&] {
        // Negative indexes are rejected before the cast to size_t. With three layers, index 3 or
        // -1 throws DISP_E_BADINDEX.
        if (index < 0 || static_cast<std::size_t>(index) >= m_layers.size())
            throw HostError(DISP_E_BADINDEX, QStringLiteral("No layer at index %1").arg(index));
        return Layer::create(sharedSession(), *servedObject(),
                             m_layers[static_cast<std::size_t>(index)])
            ->newReferenceAs<Tolvo::ILayer>();
    });
}

} // namespace Host
