#pragma once

#include "ComObject.h"

#include <ocidl.h>

#include <map>
#include <mutex>
#include <vector>

namespace Host {

// The connection point of one event interface: keeps the advised sinks and fires events to
// them through IDispatch::Invoke on the calling thread.
class ConnectionPoint final : public ComObject<ConnectionPoint, IConnectionPoint>
{
public:
    explicit ConnectionPoint(const IID &eventInterface);
    ~ConnectionPoint() override;

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID *iid) override;
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer **container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown *sink, DWORD *cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections **connections) override;

    // Calls every advised sink with the event `dispId`; `arguments` in their natural order.
    // A sink unadvised by an earlier sink during the same event is not called.
    void fire(DISPID dispId, std::vector<VARIANT> arguments = {});

    std::size_t sinkCount() const;

private:
    // The sink with a new reference, or null when it is no longer advised.
    IDispatch *advisedSink(DWORD cookie) const;

    const IID m_eventInterface;
    mutable std::mutex m_mutex;
    std::map<DWORD, IDispatch *> m_sinks; // each holds a reference
    DWORD m_nextCookie = 1;
};

} // namespace Host
