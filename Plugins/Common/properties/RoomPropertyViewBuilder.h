#pragma once

#include "ObjectPropertyViewBuilder.h"

namespace PropertyBuilder {

// Room objects: their number and name instead of name and mark; no materials.
class RoomPropertyViewBuilder final : public ObjectPropertyViewBuilder
{
public:
    PropertyRecordList objectParameters(Tolvo::IModelObjectPtr object) const override;
    MaterialPropertyMap materialProperties(Tolvo::IModelObjectPtr object) const override;
    boost::optional<PropertyRecord> materialProperty(Tolvo::IModelObjectPtr object) const override;
};

} // namespace PropertyBuilder
