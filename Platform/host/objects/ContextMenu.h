#pragma once

#include "ActionGroup.h"

#include "com/HostObject.h"

#include <Tolvo.h>

namespace Host {

// Menu items that a plug-in prepares for the host's context menus.
class ContextMenu final : public HostObject<ContextMenu, Tolvo::IContextMenu>
{
public:
    explicit ContextMenu(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE raw_AddActionItem(Tolvo::IAction *action) override;

    const ActionGroup &items() const { return m_items; }

    // The host's own menu behind an interface pointer; throws HostError for a foreign one.
    static ContextMenu &fromInterface(Tolvo::IContextMenu *menu);

private:
    ActionGroup m_items;
};

} // namespace Host
