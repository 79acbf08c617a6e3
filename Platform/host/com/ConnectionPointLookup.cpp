/*
 * Answers FindConnectionPoint for an object with one connection point: it compares the asked
 * interface with the point's own and, on a match, hands out a new reference to it.
 */
#include "ConnectionPointLookup.h"

#include "ErrorReporting.h"

namespace Host {

HRESULT findConnectionPoint(ConnectionPoint &events, REFIID iid, IConnectionPoint **connectionPoint)
{
    if (!connectionPoint)
        return E_POINTER;
    *connectionPoint = nullptr;
    IID eventInterface;
    events.GetConnectionInterface(&eventInterface);
    if (iid != eventInterface)
        return reportError(CONNECT_E_NOCONNECTION,
                           QStringLiteral("The object fires no events of that interface"),
                           __uuidof(IConnectionPointContainer));
    *connectionPoint = events.newReferenceAs<IConnectionPoint>();
    return S_OK;
}

} // namespace Host
