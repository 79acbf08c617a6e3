#pragma once

#include <guiddef.h>

#include <cstring>
#include <set>
#include <string>

// The catalogue id of a standard: its code.
using CatalogItemId = std::string;

// Orders GUIDs by their 16 bytes as laid out in memory.
struct GuidByteOrder
{
    bool operator()(const GUID &left, const GUID &right) const
    {
        return std::memcmp(&left, &right, sizeof(GUID)) < 0;
    }
};

// One standard of the service's catalogue.
struct CatalogItem
{
    std::string name;
    std::string book;
    std::string key;
    std::string metric;
    std::string typeLink;
    CatalogItemId code;
    // The id of the group under which the standard is listed.
    std::string group;
    // The host object types for which the standard is recommended.
    std::set<GUID, GuidByteOrder> recommendedTypes;
};
