#include "CallProxy.h"

#include "LargeReplies.h"
#include "SoapTimeouts.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <new>

namespace WebService {

namespace {

// A proxy together with the texts its context points at, released together.
struct OwningProxy
{
    ConnectionInfo texts;
    std::unique_ptr<CM_USCOREBIMSoapBindingProxy> proxy;
};

std::shared_ptr<CM_USCOREBIMSoapBindingProxy>
addressed(std::unique_ptr<CM_USCOREBIMSoapBindingProxy> proxy, const ConnectionInfo &connection)
{
    if (!proxy)
        throw std::bad_alloc();
    auto owner = std::make_shared<OwningProxy>(OwningProxy{connection, std::move(proxy)});
    CM_USCOREBIMSoapBindingProxy &call = *owner->proxy;
    call.soap_endpoint = owner->texts.url.c_str();
    call.soap->userid = owner->texts.username.c_str();
    call.soap->passwd = owner->texts.password.c_str();
    applyTransportSettings(call.soap);
    limitReplyLength(call.soap);
    return std::shared_ptr<CM_USCOREBIMSoapBindingProxy>(owner, owner->proxy.get());
}

} // namespace

std::shared_ptr<CM_USCOREBIMSoapBindingProxy> createMasterProxy()
{
    auto master = std::make_shared<CM_USCOREBIMSoapBindingProxy>(SOAP_C_UTFSTRING);
    applyTransportSettings(master->soap);
    return master;
}

// A new context with the master's modes: the runtime's copy of a context duplicates all of its
// buffers (over 160 KB), which every command would pay on the GUI thread, while what the master
// carries beyond the modes is given to every call's proxy here anyway.
std::shared_ptr<CM_USCOREBIMSoapBindingProxy>
proxyForCall(const CM_USCOREBIMSoapBindingProxy &master, const ConnectionInfo &connection)
{
    return addressed(
        std::make_unique<CM_USCOREBIMSoapBindingProxy>(master.soap->imode, master.soap->omode),
        connection);
}

std::shared_ptr<CM_USCOREBIMSoapBindingProxy>
createStandaloneProxy(const ConnectionInfo &connection)
{
    return addressed(std::make_unique<CM_USCOREBIMSoapBindingProxy>(SOAP_C_UTFSTRING), connection);
}

} // namespace WebService
