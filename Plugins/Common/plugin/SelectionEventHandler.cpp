/*
 * Routes the host's selection dispatch calls to the subclass. Invoke accepts only the
 * selection-changed dispatch id and runs onSelectionChanged through runEventHandler under the
 * label "Selection event".
 */
#include "SelectionEventHandler.h"

#include "EventDispatch.h"

namespace Tolvo {

SelectionEventHandler::SelectionEventHandler(IUnknown *selection)
    : EventHandler(selection)
{}

HRESULT SelectionEventHandler::Invoke(DISPID dispId, REFIID /*iid*/, LCID /*locale*/,
                                      WORD /*flags*/, DISPPARAMS * /*params*/, VARIANT * /*result*/,
                                      EXCEPINFO * /*exception*/, UINT * /*argumentError*/)
{
    // Any other dispatch id is answered as not implemented, and params and result are left
    // untouched.
    if (dispId != DISPID_SelectionChanged)
        return E_NOTIMPL;
    return runEventHandler("Selection event", [this] { onSelectionChanged(); });
}

} // namespace Tolvo
