#pragma once

#include "com/HostObject.h"
#include "ui/ActionState.h"

#include <Tolvo.h>

namespace Host {

// A host action created by a plug-in; its state is what the host shows and triggers.
class Action final : public HostObject<Action, Tolvo::IAction, IConnectionPointContainer>
{
public:
    Action(std::shared_ptr<HostSession> session, std::shared_ptr<ActionState> state);

    HRESULT STDMETHODCALLTYPE put_DisplayName(BSTR value) override;
    HRESULT STDMETHODCALLTYPE put_ToolTip(BSTR value) override;
    HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE put_Checkable(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE put_Icon(Tolvo::IImage *value) override;

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint **point) override;

    const std::shared_ptr<ActionState> &state() const { return m_state; }

    // The host's own action behind an interface pointer; throws HostError for a foreign one.
    static Action &fromInterface(Tolvo::IAction *action);

private:
    const std::shared_ptr<ActionState> m_state;
};

} // namespace Host
