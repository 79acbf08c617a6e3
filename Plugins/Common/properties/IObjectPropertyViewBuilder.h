#pragma once

#include "MaterialPropertyMap.h"
#include "PropertyRecord.h"

#include <Tolvo.h>

namespace PropertyBuilder {

// Turns one host object into rows. Builders hold no state: one instance serves any number of
// objects, on any thread. Each operation holds its own reference to the object for the call
// and never lets a host failure escape: it returns the rows built up to the failure.
class IObjectPropertyViewBuilder
{
public:
    virtual ~IObjectPropertyViewBuilder() = default;

    // The object's own parameters.
    virtual PropertyRecordList objectParameters(Tolvo::IModelObjectPtr object) const = 0;
    // The object's quantities.
    virtual PropertyRecordList calculatedCharacteristics(Tolvo::IModelObjectPtr object) const = 0;
    // The reinforcement the object carries.
    virtual PropertyRecordList reinforcementProperties(Tolvo::IModelObjectPtr object) const = 0;
    // The object's level and mark.
    virtual PropertyRecordList levelProperties(Tolvo::IModelObjectPtr object) const = 0;
    // The rows of each material the object is made of.
    virtual MaterialPropertyMap materialProperties(Tolvo::IModelObjectPtr object) const = 0;
};

} // namespace PropertyBuilder
