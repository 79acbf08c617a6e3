/*
 * Shared by the event sinks' Invoke methods to read an event's argument and run its handler.
 */
#include "EventDispatch.h"

#include "HostBoundary.h"

#include <oleauto.h>

VARIANT firstEventArgument(const DISPPARAMS *params)
{
    if (params && params->rgvarg && params->cArgs > 0)
        return params->rgvarg[params->cArgs - 1];
    VARIANT empty;
    VariantInit(&empty);
    return empty;
}

HRESULT runEventHandler(const char *event, const std::function<void()> &handler)
{
    return runAtHostBoundary(event, BoundaryReport::Log, handler) ? S_OK : DISP_E_EXCEPTION;
}
