/*
 * Implements one connection point: Advise keeps an IDispatch reference per sink under a cookie,
 * Unadvise drops it, and fire calls each sink's Invoke. The mutex guards only the map and counter
 * and is never held while a sink runs, so sinks may advise or unadvise during an event.
 */
#include "ConnectionPoint.h"

#include "ErrorReporting.h"

#include <algorithm>

namespace Host {

ConnectionPoint::ConnectionPoint(const IID &eventInterface)
    : m_eventInterface(eventInterface)
{}

ConnectionPoint::~ConnectionPoint()
{
    for (const auto &sink : m_sinks)
        sink.second->Release();
}

HRESULT ConnectionPoint::GetConnectionInterface(IID *iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_eventInterface;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer **container)
{
    if (container)
        *container = nullptr;
    return reportError(E_NOTIMPL,
                       QStringLiteral("IConnectionPoint::GetConnectionPointContainer is not "
                                      "implemented by this host"),
                       __uuidof(IConnectionPoint));
}

HRESULT ConnectionPoint::Advise(IUnknown *sink, DWORD *cookie)
{
    if (!sink || !cookie)
        return reportError(E_POINTER, QStringLiteral("Advise needs a sink and a cookie"),
                           __uuidof(IConnectionPoint));
    IDispatch *dispatch = nullptr;
    // The sink is kept as the IDispatch that QueryInterface returned, holding the reference that
    // call added.
    if (FAILED(sink->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void **>(&dispatch))) ||
        !dispatch)
        return reportError(E_NOINTERFACE, QStringLiteral("The sink does not implement IDispatch"),
                           __uuidof(IConnectionPoint));
    const std::lock_guard lock(m_mutex);
    *cookie = m_nextCookie++;
    m_sinks.emplace(*cookie, dispatch);
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    IDispatch *sink = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_sinks.find(cookie);
        if (found == m_sinks.end())
            return reportError(CONNECT_E_NOCONNECTION,
                               QStringLiteral("No connection with cookie %1").arg(cookie),
                               __uuidof(IConnectionPoint));
        sink = found->second;
        m_sinks.erase(found);
    }
    // Released outside the lock, since the last release may run the sink's destructor, which could
    // call back into this connection point.
    sink->Release();
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections **connections)
{
    if (connections)
        *connections = nullptr;
    return reportError(E_NOTIMPL,
                       QStringLiteral("IConnectionPoint::EnumConnections is not implemented by "
                                      "this host"),
                       __uuidof(IConnectionPoint));
}

void ConnectionPoint::fire(DISPID dispId, std::vector<VARIANT> arguments)
{
    // Snapshots the cookies first, so sinks added during this event are not called and the lock is
    // not held across Invoke.
    std::vector<DWORD> cookies;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto &sink : m_sinks)
            cookies.push_back(sink.first);
    }
    // DISPPARAMS lists arguments last to first, so (a, b) is passed as rgvarg [b, a].
    std::reverse(arguments.begin(), arguments.end());
    for (const DWORD cookie : cookies) {
        // Looks each sink up again, so one unadvised by an earlier sink is skipped, and holds its
        // own reference while it runs.
        IDispatch *const sink = advisedSink(cookie);
        if (!sink)
            continue;
        DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
        VARIANT result;
        VariantInit(&result);
        // The sink's HRESULT and result are dropped; one failing sink does not stop the others.
        sink->Invoke(dispId, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr);
        VariantClear(&result);
        sink->Release();
    }
}

std::size_t ConnectionPoint::sinkCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_sinks.size();
}

IDispatch *ConnectionPoint::advisedSink(DWORD cookie) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_sinks.find(cookie);
    if (found == m_sinks.end())
        return nullptr;
    found->second->AddRef();
    return found->second;
}

} // namespace Host
