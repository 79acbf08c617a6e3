#pragma once

#include "ObjectPropertyViewBuilder.h"

namespace PropertyBuilder {

// Level objects (storeys): their name and elevation; no quantities, level or materials.
class LevelPropertyViewBuilder final : public ObjectPropertyViewBuilder
{
public:
    PropertyRecordList objectParameters(Tolvo::IModelObjectPtr object) const override;
    PropertyRecordList calculatedCharacteristics(Tolvo::IModelObjectPtr object) const override;
    PropertyRecordList levelProperties(Tolvo::IModelObjectPtr object) const override;
    MaterialPropertyMap materialProperties(Tolvo::IModelObjectPtr object) const override;
    boost::optional<PropertyRecord> materialProperty(Tolvo::IModelObjectPtr object) const override;
};

} // namespace PropertyBuilder
