#pragma once

#include <string>

namespace WebService {

// One construction project of the service, as offered for choice.
struct BuildingObjectInfo
{
    std::string name;
    std::string id;
};

} // namespace WebService
