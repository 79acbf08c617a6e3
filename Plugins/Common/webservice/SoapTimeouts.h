#pragma once

#include <chrono>

struct soap;

namespace WebService {

// How long a service call may wait for the connection, for sending and for each read of the
// answer. A service that accepts the connection and then stalls ends the call with an error
// instead of holding the service calls' mutex for ever.
struct SoapTimeouts
{
    std::chrono::seconds connect{10};
    std::chrono::seconds send{30};
    std::chrono::seconds receive{60};
};

// The time-outs that every new SOAP context gets; tests shorten them.
SoapTimeouts soapTimeouts();
void setSoapTimeouts(const SoapTimeouts &timeouts);

void applySoapTimeouts(struct soap *context);

} // namespace WebService
