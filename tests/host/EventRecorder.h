#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

// An event sink as a plug-in writes one: IDispatch, advised on a connection point, recording
// the DISPIDs and arguments it receives and running an optional reaction inside the event.
class EventRecorder final : public IDispatch
{
public:
    struct Event
    {
        DISPID dispId;
        std::vector<VARTYPE> argumentTypes;
        IUnknown *firstObjectArgument; // borrowed during the call, compared only
    };

    explicit EventRecorder(const IID &eventInterface);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID, LCID, WORD, DISPPARAMS *params,
                                     VARIANT *, EXCEPINFO *, UINT *) override;

    // Runs inside every event, on the firing thread.
    void setReaction(std::function<void(DISPID, DISPPARAMS *)> reaction);
    std::vector<Event> events() const;
    ULONG references() const { return m_references; }

    // Advises on the object's connection point of the event interface; returns the cookie.
    DWORD adviseOn(IUnknown *source);
    void unadvise();

private:
    const IID m_eventInterface;
    std::atomic<ULONG> m_references{1};
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    std::function<void(DISPID, DISPPARAMS *)> m_reaction;
    IConnectionPoint *m_connectionPoint = nullptr;
    DWORD m_cookie = 0;
};
