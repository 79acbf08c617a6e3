#pragma once

#include "stdsoap2.h"

#include <cstddef>

// The runtime refuses lists of more than 100,000 elements by default, while the catalogue of a
// large service and its recommended types (two or more rows a standard) pass that. The calls that
// read those lists raise the limit on their own proxy.
inline void allowLargeLists(struct soap *context)
{
    constexpr std::size_t largestList = 10000000;
    context->maxoccurs = largestList;
}
