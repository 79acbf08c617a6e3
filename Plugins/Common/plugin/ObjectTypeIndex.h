#pragma once

#include <guiddef.h>

#include <boost/optional.hpp>

// The index of a host object type in the plug-in's type table (0 the level, 12 the room, ...);
// empty for a type it does not know.
boost::optional<int> objectTypeIndex(const GUID &type);
