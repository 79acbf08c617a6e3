#pragma once

#include <guiddef.h>

// The key order of maps keyed by GUID: the 16 bytes compared as unsigned bytes in memory order.
struct GuidLess
{
    bool operator()(const GUID &left, const GUID &right) const;
};
