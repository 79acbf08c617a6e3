/*
 * Builds client proxies for the service and the request items passed to them. proxy() makes a
 * fresh proxy for each call inside a shared holder that also owns the endpoint and credential
 * strings the runtime points at. It hands out an aliasing shared_ptr, so those strings live
 * exactly as long as the proxy. RequestItems keeps every item and every text in a std::list, whose
 * elements never move, so the pointers it returns stay valid while the object lives.
 */
#include "ServiceClient.h"

ServiceClient::ServiceClient(std::string url, std::string user, std::string password)
    : m_url(std::move(url))
    , m_user(std::move(user))
    , m_password(std::move(password))
{}

namespace {

// The runtime only points at the endpoint and credential texts, so they live beside the proxy.
struct ProxyWithTexts
{
    // The string fields are declared before proxy, so they are constructed first and url.c_str()
    // is valid when the proxy receives it; declaring proxy first would hand it a pointer into a
    // string not yet built.
    ProxyWithTexts(const std::string &url, const std::string &user, const std::string &password)
        : url(url)
        , user(user)
        , password(password)
        , proxy(this->url.c_str(), SOAP_C_UTFSTRING)
    {
        // These fields store only the pointers, so the holder's strings must outlive every call
        // made on the proxy.
        proxy.soap->userid = this->user.c_str();
        proxy.soap->passwd = this->password.c_str();
    }

    const std::string url;
    const std::string user;
    const std::string password;
    CM_USCOREBIMSoapBindingProxy proxy;
};

} // namespace

std::shared_ptr<CM_USCOREBIMSoapBindingProxy> ServiceClient::proxy() const
{
    const auto holder = std::make_shared<ProxyWithTexts>(m_url, m_user, m_password);
    // The aliasing constructor shares ownership of the whole holder while pointing at its proxy
    // member, so releasing the last copy frees the proxy and its strings together.
    return std::shared_ptr<CM_USCOREBIMSoapBindingProxy>(holder, &holder->proxy);
}

ns2__bimRequest *RequestItems::add(const std::string &name, const std::string &value,
                                   const std::string &id)
{
    // emplace_back constructs the item in place in the list and returns it; list nodes never
    // relocate, so the returned pointer survives later calls to add.
    ns2__bimRequest &item = m_items.emplace_back();
    item.ParamName = text(name);
    item.ParamValue = text(value);
    item.ParamId = text(id);
    return &item;
}

std::string *RequestItems::text(const std::string &value)
{
    // Each call adds its own node, even for an equal value, so no two items share a string.
    return &m_texts.emplace_back(value);
}
