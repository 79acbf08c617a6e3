#pragma once

#include <Tolvo.h>

namespace Tolvo {

// An IDispatch sink for the events of one host event interface, connected to the source's
// connection point while it exists. Its lifetime belongs to its owner: reference counting is
// a no-op, and deleting the owner disconnects it.
template<class Event>
class EventHandler : public IDispatch
{
public:
    explicit EventHandler(IUnknown *source)
        : m_source(source)
    {
        connect();
    }
    virtual ~EventHandler() { disconnect(); }

    EventHandler(const EventHandler &) = delete;
    EventHandler &operator=(const EventHandler &) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) && iid != __uuidof(Event))
            return E_NOTIMPL;
        *object = static_cast<IDispatch *>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT * /*count*/) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT /*index*/, LCID /*locale*/,
                                          ITypeInfo ** /*typeInfo*/) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID /*iid*/, LPOLESTR * /*names*/,
                                            UINT /*nameCount*/, LCID /*locale*/,
                                            DISPID * /*dispIds*/) override
    {
        return S_OK;
    }

private:
    // A source without the connection point leaves the sink unconnected: it never fires.
    void connect()
    {
        IConnectionPointContainer *container = nullptr;
        if (!m_source || FAILED(m_source->QueryInterface(__uuidof(IConnectionPointContainer),
                                                         reinterpret_cast<void **>(&container))))
            return;
        if (SUCCEEDED(container->FindConnectionPoint(__uuidof(Event), &m_connectionPoint)))
            m_connectionPoint->Advise(static_cast<IDispatch *>(this), &m_cookie);
        container->Release();
    }

    void disconnect()
    {
        if (m_connectionPoint) {
            m_connectionPoint->Unadvise(m_cookie);
            m_connectionPoint->Release();
            m_connectionPoint = nullptr;
        }
        m_cookie = 0;
    }

    DWORD m_cookie = 0;
    IConnectionPoint *m_connectionPoint = nullptr;
    IUnknownPtr m_source;
};

} // namespace Tolvo
