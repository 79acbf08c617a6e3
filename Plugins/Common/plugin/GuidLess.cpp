/*
 * Orders GUIDs by memcmp over their 16 bytes, a strict weak order for map keys.
 */
#include "GuidLess.h"

#include <cstring>

bool GuidLess::operator()(const GUID &left, const GUID &right) const
{
    return std::memcmp(&left, &right, sizeof(GUID)) < 0;
}
