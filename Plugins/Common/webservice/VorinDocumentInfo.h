#pragma once

#include <string>

namespace WebService {

// One estimate document of the service.
struct VorinDocumentInfo
{
    std::string id;
    std::string name;
    std::string number;
    std::string code;
};

} // namespace WebService
