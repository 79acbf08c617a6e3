// User-interface services: actions, images, panel extensions, context menus, message boxes.
#pragma once

#include "TolvoDeclarations.h"

namespace Tolvo {

// The host's user interface as far as extensions may use it. Call it on the GUI thread.
struct IUI : IDispatch
{
    // A new action: enabled, not checkable, without text or icon. It shows nowhere until it
    // is added to a panel extension or a context menu.
    virtual HRESULT STDMETHODCALLTYPE raw_CreateAction(IAction **result) = 0;
    IActionPtr CreateAction();

    // A new empty image.
    virtual HRESULT STDMETHODCALLTYPE raw_CreateImage(IImage **result) = 0;
    IImagePtr CreateImage();

    // A new, empty extension of the primary panel (the main tool bar).
    virtual HRESULT STDMETHODCALLTYPE raw_CreateUIPanelExtension(IUIPanelExtension **result) = 0;
    IUIPanelExtensionPtr CreateUIPanelExtension();

    // Shows the extension's tool buttons on the primary panel until the host exits; the host
    // keeps its own reference.
    virtual HRESULT STDMETHODCALLTYPE
    raw_AddPrimaryPanelExtension(IUIPanelExtension *extension) = 0;
    HRESULT AddPrimaryPanelExtension(IUIPanelExtension *extension);

    // A new, empty context-menu extension.
    virtual HRESULT STDMETHODCALLTYPE raw_CreateContextMenu(IContextMenu **result) = 0;
    IContextMenuPtr CreateContextMenu();

    // Adds the menu's items to the context menus of the given context, under menuId (a
    // menu added again under the same id replaces the earlier one); flags are reserved and
    // must be 0. The host keeps its own reference.
    virtual HRESULT STDMETHODCALLTYPE raw_AddContextMenu(IContextMenu *menu, GUID menuId,
                                                         ContextMenuContext context,
                                                         LONG flags) = 0;
    HRESULT AddContextMenu(IContextMenu *menu, GUID menuId, ContextMenuContext context, LONG flags);

    // Shows a message box over the main window with the icon of its type.
    virtual HRESULT STDMETHODCALLTYPE raw_ShowMessageBox(MessageBoxType type, BSTR title,
                                                         BSTR text) = 0;
    HRESULT ShowMessageBox(MessageBoxType type, _bstr_t title, _bstr_t text);
};

// A command that the user triggers from a tool button or a menu item. Source of
// _IActionEvents through IConnectionPointContainer.
struct IAction : IDispatch
{
    // Text of the button or menu item.
    virtual HRESULT STDMETHODCALLTYPE put_DisplayName(BSTR value) = 0;
    HRESULT PutDisplayName(_bstr_t value);

    // Tool tip of the button or menu item.
    virtual HRESULT STDMETHODCALLTYPE put_ToolTip(BSTR value) = 0;
    HRESULT PutToolTip(_bstr_t value);

    // Whether the user can trigger the action.
    virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) = 0;
    HRESULT PutEnabled(VARIANT_BOOL value);

    // Whether triggering the action also toggles its checked state (and fires Toggled).
    virtual HRESULT STDMETHODCALLTYPE put_Checkable(VARIANT_BOOL value) = 0;
    HRESULT PutCheckable(VARIANT_BOOL value);

    // Image of the tool button; null for none.
    virtual HRESULT STDMETHODCALLTYPE put_Icon(IImage *value) = 0;
    HRESULT PutIcon(IImage *value);
};

// An image for buttons and menu items.
struct IImage : IDispatch
{
    // Loads the image from a PNG or BMP file. A file that cannot be read leaves the image
    // empty and answers S_FALSE; an empty image shows nothing.
    virtual HRESULT STDMETHODCALLTYPE raw_LoadFromFile(BSTR path) = 0;
    HRESULT LoadFromFile(_bstr_t path);
};

// A group of tool buttons that an extension adds to the primary panel.
struct IUIPanelExtension : IDispatch
{
    // Adds a tool button that shows and triggers the action.
    virtual HRESULT STDMETHODCALLTYPE raw_AddToolButton(IAction *action) = 0;
    HRESULT AddToolButton(IAction *action);
};

// A group of items that an extension adds to context menus.
struct IContextMenu : IDispatch
{
    // Adds a menu item that shows and triggers the action.
    virtual HRESULT STDMETHODCALLTYPE raw_AddActionItem(IAction *action) = 0;
    HRESULT AddActionItem(IAction *action);
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline IActionPtr IUI::CreateAction()
{
    IAction *result = nullptr;
    const HRESULT hr = raw_CreateAction(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    IActionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IImagePtr IUI::CreateImage()
{
    IImage *result = nullptr;
    const HRESULT hr = raw_CreateImage(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    IImagePtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IUIPanelExtensionPtr IUI::CreateUIPanelExtension()
{
    IUIPanelExtension *result = nullptr;
    const HRESULT hr = raw_CreateUIPanelExtension(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    IUIPanelExtensionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline HRESULT IUI::AddPrimaryPanelExtension(IUIPanelExtension *extension)
{
    const HRESULT hr = raw_AddPrimaryPanelExtension(extension);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    return hr;
}

inline IContextMenuPtr IUI::CreateContextMenu()
{
    IContextMenu *result = nullptr;
    const HRESULT hr = raw_CreateContextMenu(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    IContextMenuPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline HRESULT IUI::AddContextMenu(IContextMenu *menu, GUID menuId, ContextMenuContext context,
                                   LONG flags)
{
    const HRESULT hr = raw_AddContextMenu(menu, menuId, context, flags);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    return hr;
}

inline HRESULT IUI::ShowMessageBox(MessageBoxType type, _bstr_t title, _bstr_t text)
{
    const HRESULT hr = raw_ShowMessageBox(type, title.GetBSTR(), text.GetBSTR());
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUI));
    return hr;
}

inline HRESULT IAction::PutDisplayName(_bstr_t value)
{
    const HRESULT hr = put_DisplayName(value.GetBSTR());
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IAction));
    return hr;
}

inline HRESULT IAction::PutToolTip(_bstr_t value)
{
    const HRESULT hr = put_ToolTip(value.GetBSTR());
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IAction));
    return hr;
}

inline HRESULT IAction::PutEnabled(VARIANT_BOOL value)
{
    const HRESULT hr = put_Enabled(value);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IAction));
    return hr;
}

inline HRESULT IAction::PutCheckable(VARIANT_BOOL value)
{
    const HRESULT hr = put_Checkable(value);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IAction));
    return hr;
}

inline HRESULT IAction::PutIcon(IImage *value)
{
    const HRESULT hr = put_Icon(value);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IAction));
    return hr;
}

inline HRESULT IImage::LoadFromFile(_bstr_t path)
{
    const HRESULT hr = raw_LoadFromFile(path.GetBSTR());
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IImage));
    return hr;
}

inline HRESULT IUIPanelExtension::AddToolButton(IAction *action)
{
    const HRESULT hr = raw_AddToolButton(action);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IUIPanelExtension));
    return hr;
}

inline HRESULT IContextMenu::AddActionItem(IAction *action)
{
    const HRESULT hr = raw_AddActionItem(action);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IContextMenu));
    return hr;
}

} // namespace Tolvo
