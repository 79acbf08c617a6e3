/*
 * Lets plug-ins create host UI objects and register them with the host. Each Create method builds
 * a new object on the shared session and returns a new reference to the asked interface; each Add
 * or Show method stores its input in the session's user-interface log and only then notifies the
 * host's listeners, so a listener that reads the log already finds the new entry.
 */
#include "UserInterface.h"

#include "Action.h"
#include "ContextMenu.h"
#include "Image.h"
#include "PanelExtension.h"

#include "com/Conversions.h"

namespace Host {

UserInterface::UserInterface(std::shared_ptr<HostSession> session)
    : HostObject(std::move(session))
{}

HRESULT UserInterface::raw_CreateAction(Tolvo::IAction **result)
{
    return getObject<Tolvo::IUI>("IUI::CreateAction", result, [this] {
        // Every call makes a fresh ActionState, so no two actions share appearance or event sinks.
        return Action::create(sharedSession(), std::make_shared<ActionState>())
            ->newReferenceAs<Tolvo::IAction>();
    });
}

HRESULT UserInterface::raw_CreateImage(Tolvo::IImage **result)
{
    return getObject<Tolvo::IUI>("IUI::CreateImage", result, [this] {
        return Image::create(sharedSession())->newReferenceAs<Tolvo::IImage>();
    });
}

HRESULT UserInterface::raw_CreateUIPanelExtension(Tolvo::IUIPanelExtension **result)
{
    return getObject<Tolvo::IUI>("IUI::CreateUIPanelExtension", result, [this] {
        return PanelExtension::create(sharedSession())->newReferenceAs<Tolvo::IUIPanelExtension>();
    });
}

HRESULT UserInterface::raw_AddPrimaryPanelExtension(Tolvo::IUIPanelExtension *extension)
{
    return call<Tolvo::IUI>("IUI::AddPrimaryPanelExtension", [&] {
        // The buttons go into the log as they stand now: buttons added to the extension afterwards
        // are not registered, while later changes to an added ActionState show up because the log
        // shares its pointer.
        const PanelExtension &own = PanelExtension::fromInterface(extension);
        session().userInterface().addPrimaryPanelButtons(own.buttons().actions());
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT UserInterface::raw_CreateContextMenu(Tolvo::IContextMenu **result)
{
    return getObject<Tolvo::IUI>("IUI::CreateContextMenu", result, [this] {
        return ContextMenu::create(sharedSession())->newReferenceAs<Tolvo::IContextMenu>();
    });
}

HRESULT UserInterface::raw_AddContextMenu(Tolvo::IContextMenu *menu, GUID menuId,
                                          Tolvo::ContextMenuContext context, LONG flags)
{
    return call<Tolvo::IUI>("IUI::AddContextMenu", [&] {
        // Any non-zero flags fail with E_INVALIDARG before the menu is looked at or recorded.
        if (flags != 0)
            throw HostError(E_INVALIDARG, QStringLiteral("Context-menu flags must be 0"));
        const ContextMenu &own = ContextMenu::fromInterface(menu);
        session().userInterface().addContextMenu(
            {toUuid(menuId), static_cast<int>(context), own.items().actions()});
        session().listeners().userInterfaceChanged();
        return S_OK;
    });
}

HRESULT UserInterface::raw_ShowMessageBox(Tolvo::MessageBoxType type, BSTR title, BSTR text)
{
    return call<Tolvo::IUI>("IUI::ShowMessageBox", [&] {
        // The listener runs inside this call, so when the host shows the box modally the plug-in's
        // call returns only after the box is closed.
        const MessageBoxRecord record{static_cast<int>(type), fromBstr(title), fromBstr(text)};
        session().userInterface().addMessageBox(record);
        session().listeners().messageBoxShown(record);
        return S_OK;
    });
}

} // namespace Host
