#pragma once

#include <TolvoTypes.h>

#include <vector>

// The ids of an id array that the host handed over (one dimension of VT_I4), in array order
// from its lower bound on; the array is destroyed in any case. An array that is missing or
// holds another element type throws _com_error.
std::vector<TolvoObjectId> takeObjectIds(SAFEARRAY *hostArray);
