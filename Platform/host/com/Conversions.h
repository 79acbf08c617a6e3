#pragma once

#include "model/ModelData.h"

#include <QUuid>

#include <windows.h>

#include <vector>

namespace Host {

GUID toGuid(const QUuid &id);
QUuid toUuid(const GUID &id);

// A one-dimensional SAFEARRAY of VT_I4 with lower bound 0, owned by the caller.
SAFEARRAY *newIdArray(const std::vector<ObjectId> &ids);
// The ids of a one-dimensional SAFEARRAY of VT_I4, from its lower bound; throws HostError for
// anything else.
std::vector<ObjectId> readIdArray(SAFEARRAY *array);

} // namespace Host
