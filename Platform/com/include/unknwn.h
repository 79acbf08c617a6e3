#pragma once

#include "comapi.h"
#include "guiddef.h"
#include "winerror.h"

// The root of every interface: reference counting and interface discovery.
struct COM_API IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    template<class Q>
    HRESULT QueryInterface(Q **object)
    {
        return QueryInterface(__uuidof(Q), reinterpret_cast<void **>(object));
    }

protected:
    // Objects are destroyed through Release, never through an interface pointer.
    virtual ~IUnknown() = default;
};
COM_DECLARE_UUID(IUnknown, "00000000-0000-0000-C000-000000000046")

using LPUNKNOWN = IUnknown *;

// Creates the objects of one class; registered with CoRegisterClassObject.
struct COM_API IClassFactory : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid,
                                                     void **object) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;
};
COM_DECLARE_UUID(IClassFactory, "00000001-0000-0000-C000-000000000046")
