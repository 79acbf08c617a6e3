#pragma once

#include "CatalogItem.h"

#include <set>
#include <string>
#include <unordered_map>

// One estimate record of a host model object: a standard with its calculation attribute.
struct VorinRecord
{
    CatalogItemId standard;
    // The id of the quantity that drives the amount.
    std::string parameter;
};

// Records are ordered by their standard alone, so an object's set holds one record per standard.
inline bool operator<(const VorinRecord &left, const VorinRecord &right)
{
    return left.standard < right.standard;
}

// The records of a document, by host object id.
using VorinRecordTable = std::unordered_map<int, std::set<VorinRecord>>;
