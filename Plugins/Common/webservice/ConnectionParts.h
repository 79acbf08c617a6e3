#pragma once

#include <string>

namespace WebService {

// The three texts of a connection as distinct types, so that the connect step cannot be handed
// a password where it expects a user name.
struct Url
{
    std::string value;
};

struct Username
{
    std::string value;
};

struct Password
{
    std::string value;
};

} // namespace WebService
