#pragma once

#include "com/HostObject.h"

namespace Host {

// A host object whose only member is its display name: layered materials and the two kinds of
// reinforcement style.
template<class Interface>
class NamedItem final : public HostObject<NamedItem<Interface>, Interface>
{
public:
    NamedItem(std::shared_ptr<HostSession> session, QString name, const char *nameMethod)
        : HostObject<NamedItem<Interface>, Interface>(std::move(session))
        , m_name(std::move(name))
        , m_nameMethod(nameMethod)
    {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR *result) override
    {
        return this->template getText<Interface>(m_nameMethod, result, [this] { return m_name; });
    }

private:
    const QString m_name;
    const char *const m_nameMethod;
};

} // namespace Host
