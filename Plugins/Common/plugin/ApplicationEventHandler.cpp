/*
 * Routes the host application's dispatch calls to the subclass's handlers, each run through
 * runEventHandler so that a handler's exception becomes DISP_E_EXCEPTION instead of reaching the
 * host.
 */
#include "ApplicationEventHandler.h"

#include "EventDispatch.h"

namespace Tolvo {

ApplicationEventHandler::ApplicationEventHandler(IUnknown *application)
    : EventHandler(application)
{}

HRESULT ApplicationEventHandler::Invoke(DISPID dispId, REFIID /*iid*/, LCID /*locale*/,
                                        WORD /*flags*/, DISPPARAMS *params, VARIANT * /*result*/,
                                        EXCEPINFO * /*exception*/, UINT * /*argumentError*/)
{
    // Taken once for both events as a plain copy of the caller's variant, so nothing here clears
    // it.
    const VARIANT argument = firstEventArgument(params);
    switch (dispId) {
    case DISPID_ApplicationEvent1:
        return runEventHandler("Application event", [&] { onApplicationEvent1(argument); });
    case DISPID_ProjectAboutToClose:
        return runEventHandler("Project closing event", [&] { onProjectAboutToClose(argument); });
    default:
        return E_NOTIMPL;
    }
}

} // namespace Tolvo
