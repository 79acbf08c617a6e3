// The host's event interfaces. A sink implements IDispatch and is advised on the connection
// point of the event interface's id (IConnectionPointContainer::FindConnectionPoint). The host
// fires every event on its GUI thread through IDispatch::Invoke with DISPATCH_METHOD, the
// DISPID below and the arguments in DISPPARAMS; a sink answers S_OK for the events it knows.
#pragma once

#include "TolvoDeclarations.h"

namespace Tolvo {

// Events of the application (source: IApplication).
struct _IApplicationEvents : IDispatch
{
};

// A general application notification; one argument, which sinks may ignore.
constexpr DISPID DISPID_ApplicationEvent1 = 1;
// The open project is about to close; one argument, the project (VT_DISPATCH, an IProject).
// The project is still readable during the call.
constexpr DISPID DISPID_ProjectAboutToClose = 2;

// Events of the selection (source: ISelection).
struct _ISelectionEvents : IDispatch
{
};

// The selection has changed; no arguments: read ISelection::GetObjectIds for the new ids.
constexpr DISPID DISPID_SelectionChanged = 1;

// Events of an action (source: IAction).
struct _IActionEvents : IDispatch
{
};

// The user has triggered the action; no arguments.
constexpr DISPID DISPID_ActionTriggered = 1;
// A checkable action has changed its checked state; one argument, VT_BOOL | VT_BYREF, pointing
// to the new state.
constexpr DISPID DISPID_ActionToggled = 2;

} // namespace Tolvo
