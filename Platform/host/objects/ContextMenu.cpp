/*
 * Collects the states of the actions a plug-in adds into the menu's ActionGroup.
 */
#include "ContextMenu.h"

#include "Action.h"

namespace Host {

ContextMenu::ContextMenu(std::shared_ptr<HostSession> session)
    : HostObject(std::move(session))
{}

HRESULT ContextMenu::raw_AddActionItem(Tolvo::IAction *action)
{
    return call<Tolvo::IContextMenu>("IContextMenu::AddActionItem", [&] {
        // Action::fromInterface throws for a foreign or null action, so nothing is added in that
        // case.
        m_items.add(Action::fromInterface(action).state());
        return S_OK;
    });
}

ContextMenu &ContextMenu::fromInterface(Tolvo::IContextMenu *menu)
{
    ContextMenu *const own = dynamic_cast<ContextMenu *>(menu);
    if (!own)
        throw HostError(E_INVALIDARG,
                        QStringLiteral("The context menu was not created by this host"));
    return *own;
}

} // namespace Host
