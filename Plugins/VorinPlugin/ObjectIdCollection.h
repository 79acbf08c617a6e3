#pragma once

#include <TolvoTypes.h>

#include <vector>

namespace Plugin {

// A selection of host model objects, in the order the host reports them.
using ObjectIdCollection = std::vector<TolvoObjectId>;

} // namespace Plugin
