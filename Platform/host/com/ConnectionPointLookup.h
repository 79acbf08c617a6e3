#pragma once

#include "ConnectionPoint.h"

namespace Host {

// IConnectionPointContainer::FindConnectionPoint for an object with one event interface.
HRESULT findConnectionPoint(ConnectionPoint &events, REFIID iid,
                            IConnectionPoint **connectionPoint);

} // namespace Host
