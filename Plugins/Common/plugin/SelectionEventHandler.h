/*
 * Declares the abstract base for selection event sinks. The constructor hands the selection object
 * to EventHandler, Invoke filters the dispatch calls, and a subclass supplies onSelectionChanged.
 */
#pragma once

#include "EventHandler.h"

namespace Tolvo {

// Receives the events of the host's selection.
class SelectionEventHandler : public EventHandler<_ISelectionEvents>
{
public:
    explicit SelectionEventHandler(IUnknown *selection);

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override;

protected:
    // Invoke passes no arguments here, so an override must read the new selection itself.
    virtual void onSelectionChanged() = 0;
};

} // namespace Tolvo
