/*
 * Declares the sink for the host application's events: the constructor connects it to the
 * application's event source, and Invoke passes each known event to one of two pure virtual
 * handlers that a subclass implements.
 */
#pragma once

#include "EventHandler.h"

namespace Tolvo {

// Receives the host application's events.
class ApplicationEventHandler : public EventHandler<_IApplicationEvents>
{
public:
    explicit ApplicationEventHandler(IUnknown *application);

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override;

protected:
    virtual void onApplicationEvent1(const VARIANT &argument) = 0;
    virtual void onProjectAboutToClose(const VARIANT &project) = 0;
};

} // namespace Tolvo
