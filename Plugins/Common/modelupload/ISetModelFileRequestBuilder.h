#pragma once

#include "soapStub.h"

namespace WebService {

// Builds the request of the model file upload. The request points into the builder, so the
// builder outlives every use of it.
class ISetModelFileRequestBuilder
{
public:
    virtual ~ISetModelFileRequestBuilder() = default;

    // Called once per builder.
    virtual _ns1__SetModelFile build() = 0;
};

} // namespace WebService
