#pragma once

#include <guiddef.h>

#include <string>
#include <unordered_map>

namespace WebService {

// The host object types that the service names as recommended types of its standards, keyed by
// the text in which the service writes them: the GUID in C initialiser form, matched exactly,
// letter case included.
const std::unordered_map<std::string, GUID> &recommendedTypes();

} // namespace WebService
