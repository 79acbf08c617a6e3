#pragma once

#include "stdsoap2.h"

namespace WebService {

// Opens the connection of a service call in place of the SOAP runtime's own connect, as its
// `fopen` callback: looks up the host (NameLookup) and connects to its addresses one after
// another, within the context's connect time-out for both steps together. Each socket is
// entered for abandonment before it starts to connect, so stopping the plug-in ends the call at
// once at any step. The socket is set up as the runtime sets up its own: no delay for small
// writes, and non-blocking when the context has send or receive time-outs, which the runtime
// then waits for itself.
SOAP_SOCKET openServiceConnection(struct soap *context, const char *endpoint, const char *host,
                                  int port);

} // namespace WebService
