#pragma once

#include <chrono>

struct soap;

namespace WebService {

// How long a service call may take to connect (the look-up of the service's name included), may
// wait to send each part of its request, and may take to receive the whole answer. A service
// that cannot be reached, stalls or answers ever so slowly ends the call with an error instead
// of holding the service calls' mutex for ever.
struct SoapTimeouts
{
    std::chrono::seconds connect{10};
    std::chrono::seconds send{30};
    std::chrono::seconds receive{60};
};

// The time-outs that every new SOAP context gets; tests shorten them.
SoapTimeouts soapTimeouts();
void setSoapTimeouts(const SoapTimeouts &timeouts);

// Gives a new context the time-outs and the plug-in's transport (CallTransport.h), and makes a
// peer that hangs up while a request is being sent end the call with an error instead of
// raising SIGPIPE, which would end the host process.
void applyTransportSettings(struct soap *context);

} // namespace WebService
