#pragma once

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <list>
#include <memory>
#include <string>

// Calls the service through the generated client proxy, one proxy per call as the plug-in
// does: the runtime forgets the credentials after a call, and the answer lives in the proxy.
class ServiceClient final
{
public:
    ServiceClient(std::string url, std::string user, std::string password);

    // The proxy keeps its own copies of the endpoint and credentials.
    std::shared_ptr<CM_USCOREBIMSoapBindingProxy> proxy() const;

private:
    std::string m_url;
    std::string m_user;
    std::string m_password;
};

// Request items in the form the plug-in writes them: name, value and id texts, and a nil
// material id. The items stay valid as long as the list.
class RequestItems final
{
public:
    ns2__bimRequest *add(const std::string &name, const std::string &value = {},
                         const std::string &id = {});
    std::string *text(const std::string &value);

private:
    std::list<std::string> m_texts;
    std::list<ns2__bimRequest> m_items;
};
