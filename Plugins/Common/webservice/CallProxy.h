#pragma once

#include "ConnectionInfo.h"

#include <memory>

class CM_USCOREBIMSoapBindingProxy;

namespace WebService {

// The proxies of service calls. Every proxy made here passes UTF-8 text unconverted and has the
// time-outs and transport settings of SoapTimeouts and the reply length limit of LargeReplies. The
// runtime only points at the endpoint and credential texts, so the proxies for calls own copies of
// them: a call never reads the memory of a command factory that has since been destroyed or
// replaced.

// A command factory's master proxy: the settings of its calls, never used for a call itself, so
// it has no endpoint and no credentials of its own.
std::shared_ptr<CM_USCOREBIMSoapBindingProxy> createMasterProxy();

// The proxy of one call: a context of its own with the master's settings, and the endpoint and
// credentials of the connection.
std::shared_ptr<CM_USCOREBIMSoapBindingProxy>
proxyForCall(const CM_USCOREBIMSoapBindingProxy &master, const ConnectionInfo &connection);

// A proxy of its own, for a call that does not go through a command factory.
std::shared_ptr<CM_USCOREBIMSoapBindingProxy>
createStandaloneProxy(const ConnectionInfo &connection);

} // namespace WebService
