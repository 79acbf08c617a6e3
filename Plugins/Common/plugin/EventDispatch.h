#pragma once

#include <oaidl.h>

#include <functional>

// The first argument of an event as the host passed it (arguments arrive last first); an
// empty variant when the host passed none.
VARIANT firstEventArgument(const DISPPARAMS *params);

// Runs the handler of an event inside the host's event call: S_OK when it completed, or
// DISP_E_EXCEPTION after its failure was logged, since nothing may travel back into the host.
HRESULT runEventHandler(const char *event, const std::function<void()> &handler);
