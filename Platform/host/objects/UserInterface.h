/*
 * Declares the IUI object through which plug-ins create actions, images, panel extensions and
 * context menus, add them to the host's user interface and show message boxes.
 */
#pragma once

#include "com/HostObject.h"

#include <Tolvo.h>

namespace Host {

// The host's user interface for plug-ins; what they add or show is recorded in the session.
class UserInterface final : public HostObject<UserInterface, Tolvo::IUI>
{
public:
    explicit UserInterface(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE raw_CreateAction(Tolvo::IAction **result) override;
    HRESULT STDMETHODCALLTYPE raw_CreateImage(Tolvo::IImage **result) override;
    HRESULT STDMETHODCALLTYPE
    raw_CreateUIPanelExtension(Tolvo::IUIPanelExtension **result) override;
    HRESULT STDMETHODCALLTYPE
    raw_AddPrimaryPanelExtension(Tolvo::IUIPanelExtension *extension) override;
    HRESULT STDMETHODCALLTYPE raw_CreateContextMenu(Tolvo::IContextMenu **result) override;
    // menuId keys the registration, so a second menu with the same id replaces the first; flags
    // must be 0.
    HRESULT STDMETHODCALLTYPE raw_AddContextMenu(Tolvo::IContextMenu *menu, GUID menuId,
                                                 Tolvo::ContextMenuContext context,
                                                 LONG flags) override;
    HRESULT STDMETHODCALLTYPE raw_ShowMessageBox(Tolvo::MessageBoxType type, BSTR title,
                                                 BSTR text) override;
};

} // namespace Host
