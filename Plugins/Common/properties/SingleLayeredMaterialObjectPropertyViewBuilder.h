#pragma once

#include "ObjectPropertyViewBuilder.h"

namespace PropertyBuilder {

// Objects made of one material (columns, beams, doors, windows, stairs...).
class SingleLayeredMaterialObjectPropertyViewBuilder final : public ObjectPropertyViewBuilder
{
public:
    // The material's density, under the material's name; empty without a material.
    MaterialPropertyMap materialProperties(Tolvo::IModelObjectPtr object) const override;
    // The row with the material's name.
    boost::optional<PropertyRecord> materialProperty(Tolvo::IModelObjectPtr object) const override;
};

} // namespace PropertyBuilder
