#include "ActionEventHandler.h"

#include "EventDispatch.h"

namespace Tolvo {

namespace {

// The toggled state arrives by reference; a missing one counts as unchecked.
bool checkedState(const VARIANT &argument)
{
    return (argument.vt & VT_BYREF) != 0 && argument.pboolVal && *argument.pboolVal != 0;
}

} // namespace

ActionEventHandler::ActionEventHandler(IUnknown *action)
    : EventHandler(action)
{}

HRESULT ActionEventHandler::Invoke(DISPID dispId, REFIID /*iid*/, LCID /*locale*/, WORD /*flags*/,
                                   DISPPARAMS *params, VARIANT * /*result*/,
                                   EXCEPINFO * /*exception*/, UINT * /*argumentError*/)
{
    switch (dispId) {
    case DISPID_ActionTriggered:
        return runEventHandler("Action event", [this] { onTriggered(); });
    case DISPID_ActionToggled: {
        const bool checked = checkedState(firstEventArgument(params));
        return runEventHandler("Action toggled event", [&] { onToggled(checked); });
    }
    default:
        return E_NOTIMPL;
    }
}

} // namespace Tolvo
