#pragma once

#include "ObjectPropertyViewBuilder.h"

namespace PropertyBuilder {

// Objects built of layers (walls, slabs, roofs).
class MultiLayeredMaterialObjectPropertyViewBuilder final : public ObjectPropertyViewBuilder
{
public:
    // Each layer's quantity rows and its material's density, under the layer's material name.
    // Layers are visited from the last to the first, so of two layers of one material the
    // higher one's rows are kept.
    MaterialPropertyMap materialProperties(Tolvo::IModelObjectPtr object) const override;
    // The row with the layered material's name (not a layer's material).
    boost::optional<PropertyRecord> materialProperty(Tolvo::IModelObjectPtr object) const override;
};

} // namespace PropertyBuilder
