#pragma once

#include "comapi.h"
#include "oaidl.h"

struct IConnectionPointContainer;

// Enumerators of connections and connection points: not served on this platform (E_NOTIMPL).
struct COM_API IEnumConnections : IUnknown
{
};
COM_DECLARE_UUID(IEnumConnections, "B196B287-BAB4-101A-B69C-00AA00341D07")

struct COM_API IEnumConnectionPoints : IUnknown
{
};
COM_DECLARE_UUID(IEnumConnectionPoints, "B196B285-BAB4-101A-B69C-00AA00341D07")

// One outgoing (event) interface of an object; sinks subscribe with Advise.
struct COM_API IConnectionPoint : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID *iid) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer **container) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IUnknown *sink, DWORD *cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections **connections) = 0;
};
COM_DECLARE_UUID(IConnectionPoint, "B196B286-BAB4-101A-B69C-00AA00341D07")

// An object with outgoing interfaces.
struct COM_API IConnectionPointContainer : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE
    EnumConnectionPoints(IEnumConnectionPoints **connectionPoints) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid,
                                                          IConnectionPoint **connectionPoint) = 0;
};
COM_DECLARE_UUID(IConnectionPointContainer, "B196B284-BAB4-101A-B69C-00AA00341D07")
