#pragma once

#include "IObjectPropertyViewBuilder.h"

#include <boost/optional.hpp>

namespace PropertyBuilder {

// The rows every kind of object shares; the kinds differ in how they are made of materials.
class ObjectPropertyViewBuilder : public IObjectPropertyViewBuilder
{
public:
    // Name, mark and, when the object has one, its material row.
    PropertyRecordList objectParameters(Tolvo::IModelObjectPtr object) const override;
    PropertyRecordList calculatedCharacteristics(Tolvo::IModelObjectPtr object) const override;
    PropertyRecordList reinforcementProperties(Tolvo::IModelObjectPtr object) const override;
    // The level row when the object stands on a known level, then the mark row.
    PropertyRecordList levelProperties(Tolvo::IModelObjectPtr object) const override;

    // The single "Material" row, or none.
    virtual boost::optional<PropertyRecord>
    materialProperty(Tolvo::IModelObjectPtr object) const = 0;
};

} // namespace PropertyBuilder
