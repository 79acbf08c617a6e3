#pragma once

#include "ComRef.h"

#include <windows.h>

#include <atomic>
#include <type_traits>
#include <utility>

namespace Host {

// Reference counting, QueryInterface and ISupportErrorInfo for a host object that implements
// `Interfaces`. The derived class may narrow what QueryInterface answers by declaring its own
// `bool providesInterface(REFIID) const` (the facets of a model object depend on its kind).
template<class Derived, class First, class... Others>
class ComObject
    : public First
    , public Others...
    , public ISupportErrorInfo
{
public:
    // A new object with one reference, owned by the returned ComRef.
    template<class... Args>
    static ComRef<Derived> create(Args &&...args)
    {
        return ComRef<Derived>::adopt(new Derived(std::forward<Args>(args)...));
    }

    // A new reference to this object as `Interface`, for an out parameter.
    template<class Interface>
    Interface *newReferenceAs()
    {
        AddRef();
        return static_cast<Interface *>(static_cast<Derived *>(this));
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = findInterface(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_referenceCount; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG remaining = --m_referenceCount;
        if (remaining == 0)
            delete static_cast<Derived *>(this);
        return remaining;
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        const bool supported = ((iid == __uuidof(First)) || ... || (iid == __uuidof(Others)));
        return supported ? S_OK : S_FALSE;
    }

    bool providesInterface(REFIID) const { return true; }

protected:
    ComObject() = default;
    ~ComObject() override = default;

private:
    template<class Interface>
    void *interfaceIfAsked(REFIID iid)
    {
        Derived *self = static_cast<Derived *>(this);
        if (iid != __uuidof(Interface) || !std::as_const(*self).providesInterface(iid))
            return nullptr;
        return static_cast<Interface *>(self);
    }

    void *findInterface(REFIID iid)
    {
        Derived *self = static_cast<Derived *>(this);
        if (iid == __uuidof(IUnknown))
            return static_cast<IUnknown *>(static_cast<First *>(self));
        if (iid == __uuidof(ISupportErrorInfo))
            return static_cast<ISupportErrorInfo *>(self);
        if constexpr (std::is_base_of_v<IDispatch, First>) {
            if (iid == __uuidof(IDispatch))
                return static_cast<IDispatch *>(static_cast<First *>(self));
        }
        void *found = interfaceIfAsked<First>(iid);
        ((found = found ? found : interfaceIfAsked<Others>(iid)), ...);
        return found;
    }

    std::atomic<ULONG> m_referenceCount{1};
};

} // namespace Host
