/*
 * Implements EventRecorder. Invoke records each event under the mutex and then runs the reaction.
 * adviseOn finds the connection point for the recorder's event interface and registers the
 * recorder there, and unadvise removes that registration. The connection point found by adviseOn
 * is held until unadvise, which must come after a successful adviseOn.
 */
#include "EventRecorder.h"

#include <stdexcept>

EventRecorder::EventRecorder(const IID &eventInterface)
    : m_eventInterface(eventInterface)
{}

HRESULT EventRecorder::QueryInterface(REFIID iid, void **object)
{
    // Also answers the event interface's IID, so a connection point that queries the sink for it
    // accepts the recorder.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == m_eventInterface) {
        *object = static_cast<IDispatch *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG EventRecorder::AddRef()
{
    return ++m_references;
}

ULONG EventRecorder::Release()
{
    // Owned by the test on the stack; the count only shows that the host balances it.
    return --m_references;
}

HRESULT EventRecorder::GetTypeInfoCount(UINT *count)
{
    *count = 0;
    return S_OK;
}

HRESULT EventRecorder::GetTypeInfo(UINT, LCID, ITypeInfo **)
{
    return E_NOTIMPL;
}

HRESULT EventRecorder::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT EventRecorder::Invoke(DISPID dispId, REFIID, LCID, WORD, DISPPARAMS *params, VARIANT *,
                              EXCEPINFO *, UINT *)
{
    Event event{dispId, {}, nullptr};
    // DISPPARAMS stores arguments last-first, so walking down from cArgs records them in declared
    // order. With two object arguments, the first declared one is kept.
    for (UINT index = params->cArgs; index-- > 0;) {
        const VARIANT &argument = params->rgvarg[index];
        event.argumentTypes.push_back(argument.vt);
        if (argument.vt == VT_DISPATCH && !event.firstObjectArgument)
            event.firstObjectArgument = argument.pdispVal;
    }
    std::function<void(DISPID, DISPPARAMS *)> reaction;
    {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        // Copied under the lock and called after it, so a reaction may call events, setReaction or
        // unadvise without deadlocking on m_mutex.
        reaction = m_reaction;
    }
    if (reaction)
        reaction(dispId, params);
    return S_OK;
}

void EventRecorder::setReaction(std::function<void(DISPID, DISPPARAMS *)> reaction)
{
    const std::lock_guard lock(m_mutex);
    m_reaction = std::move(reaction);
}

std::vector<EventRecorder::Event> EventRecorder::events() const
{
    const std::lock_guard lock(m_mutex);
    return m_events;
}

DWORD EventRecorder::adviseOn(IUnknown *source)
{
    IConnectionPointContainer *container = nullptr;
    if (FAILED(source->QueryInterface(__uuidof(IConnectionPointContainer),
                                      reinterpret_cast<void **>(&container))))
        throw std::runtime_error("the source has no connection points");
    const HRESULT found = container->FindConnectionPoint(m_eventInterface, &m_connectionPoint);
    // The container is needed only to find the point; the point keeps its own reference until
    // unadvise.
    container->Release();
    // Short-circuiting skips Advise when the lookup failed.
    if (FAILED(found) || FAILED(m_connectionPoint->Advise(this, &m_cookie)))
        throw std::runtime_error("could not advise");
    return m_cookie;
}

void EventRecorder::unadvise()
{
    m_connectionPoint->Unadvise(m_cookie);
    m_connectionPoint->Release();
    // Nulled so the recorder no longer refers to the released point.
    m_connectionPoint = nullptr;
}
