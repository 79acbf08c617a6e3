/*
 * Collects the tool buttons a plug-in adds to the primary panel and lets the host get its own
 * extension back from an interface pointer.
 */
#include "PanelExtension.h"

#include "Action.h"

namespace Host {

PanelExtension::PanelExtension(std::shared_ptr<HostSession> session)
    : HostObject(std::move(session))
{}

HRESULT PanelExtension::raw_AddToolButton(Tolvo::IAction *action)
{
    return call<Tolvo::IUIPanelExtension>("IUIPanelExtension::AddToolButton", [&] {
        // Stores the action's state in the button group, not the interface pointer.
        m_buttons.add(Action::fromInterface(action).state());
        return S_OK;
    });
}

PanelExtension &PanelExtension::fromInterface(Tolvo::IUIPanelExtension *extension)
{
    // dynamic_cast gives null both for a null pointer and for an extension of another class, and
    // both are refused.
    PanelExtension *const own = dynamic_cast<PanelExtension *>(extension);
    if (!own)
        throw HostError(E_INVALIDARG,
                        QStringLiteral("The panel extension was not created by this host"));
    return *own;
}

} // namespace Host
