#pragma once

#include <string>

namespace WebService {

// The address and credentials of one connection to the estimating service.
struct ConnectionInfo
{
    std::string url;
    std::string username;
    std::string password;
};

} // namespace WebService
