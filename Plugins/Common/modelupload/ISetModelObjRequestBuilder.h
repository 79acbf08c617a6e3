#pragma once

#include "soapStub.h"

namespace WebService {

// Builds the request of the geometry upload. The request points into the builder, so the
// builder outlives every use of it.
class ISetModelObjRequestBuilder
{
public:
    virtual ~ISetModelObjRequestBuilder() = default;

    // Called once per builder.
    virtual _ns1__SetModelObj build() = 0;
};

} // namespace WebService
