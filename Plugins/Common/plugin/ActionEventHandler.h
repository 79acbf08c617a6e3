#pragma once

#include "EventHandler.h"

namespace Tolvo {

// Receives the events of one host action (a tool button or a menu item).
class ActionEventHandler : public EventHandler<_IActionEvents>
{
public:
    explicit ActionEventHandler(IUnknown *action);

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override;

protected:
    virtual void onTriggered() = 0;
    virtual void onToggled(bool checked) = 0;
};

} // namespace Tolvo
