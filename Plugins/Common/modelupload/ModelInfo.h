#pragma once

#include <Tolvo.h>

#include <string>

namespace WebService {

// What a model upload sends: the model's id on the service, the service's construction project
// and the host project whose model it is. Copies hold references of their own to the project.
struct ModelInfo
{
    std::string modelId;
    std::string projectId;
    Tolvo::IProjectPtr project;
};

} // namespace WebService
