#pragma once

#include "com/ConnectionPoint.h"
#include "com/HostObject.h"

#include <Tolvo.h>

namespace Host {

// The host's selection: the selected ids live in the model; this object reads them and is the
// source of the selection events.
class Selection final : public HostObject<Selection, Tolvo::ISelection, IConnectionPointContainer>
{
public:
    explicit Selection(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE get_ObjectIds(SAFEARRAY **result) override;

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint **point) override;

    // Fires the selection-changed event to every advised sink on the calling thread.
    void fireSelectionChanged();

    ConnectionPoint &events() const { return *m_events.get(); }

private:
    const ComRef<ConnectionPoint> m_events;
};

} // namespace Host
