// Compiles the whole declaration set once with the project's warnings, so that a mistake in any
// header of the API fails this library's build rather than a user's.
#include "Tolvo.h"

#include <type_traits>

// Object ids travel in SAFEARRAYs of VT_I4; the element type must be the id type itself.
static_assert(std::is_same_v<TolvoObjectId, LONG>, "object ids must be 32-bit VT_I4 values");
