// The host application object, entry point of the automation interface.
#pragma once

#include "TolvoDeclarations.h"
#include "TolvoModel.h"
#include "TolvoUI.h"
#include "TolvoView.h"

namespace Tolvo {

// The host application: the entry point of the automation interface. Create it in-process
// with CoCreateInstance(__uuidof(Application), nullptr, CLSCTX_INPROC_SERVER,
// __uuidof(IApplication), ...); every instance stands for the one running host. Source of
// _IApplicationEvents through IConnectionPointContainer. Objects reached from it may be read
// from any thread; the user-interface calls belong on the GUI thread.
struct IApplication : IDispatch
{
    // Native handle of the host's main window, as an integer (cast it to HWND).
    virtual HRESULT STDMETHODCALLTYPE get_MainWindowHandle(LONG_PTR *result) = 0;
    LONG_PTR GetMainWindowHandle();

    // The view that has the focus; null when none is open.
    virtual HRESULT STDMETHODCALLTYPE get_ActiveView(IView **result) = 0;
    IViewPtr GetActiveView();

    // The host's user interface.
    virtual HRESULT STDMETHODCALLTYPE get_UI(IUI **result) = 0;
    IUIPtr GetUI();

    // The open project; null when none is open.
    virtual HRESULT STDMETHODCALLTYPE get_Project(IProject **result) = 0;
    IProjectPtr GetProject();

    // The selection; one object for the application's lifetime.
    virtual HRESULT STDMETHODCALLTYPE get_Selection(ISelection **result) = 0;
    ISelectionPtr GetSelection();

    // Locale name of the host's user interface, such as "ru_RU"; the caller owns the string.
    virtual HRESULT STDMETHODCALLTYPE get_Locale(BSTR *result) = 0;
    _bstr_t GetLocale();
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline LONG_PTR IApplication::GetMainWindowHandle()
{
    LONG_PTR result{};
    const HRESULT hr = get_MainWindowHandle(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IApplication));
    return result;
}

inline IViewPtr IApplication::GetActiveView()
{
    IView *result = nullptr;
    const HRESULT hr = get_ActiveView(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IApplication));
    IViewPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IUIPtr IApplication::GetUI()
{
    IUI *result = nullptr;
    const HRESULT hr = get_UI(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IApplication));
    IUIPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline IProjectPtr IApplication::GetProject()
{
    IProject *result = nullptr;
    const HRESULT hr = get_Project(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IApplication));
    IProjectPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline ISelectionPtr IApplication::GetSelection()
{
    ISelection *result = nullptr;
    const HRESULT hr = get_Selection(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IApplication));
    ISelectionPtr pointer;
    pointer.Attach(result);
    return pointer;
}

inline _bstr_t IApplication::GetLocale()
{
    BSTR result = nullptr;
    const HRESULT hr = get_Locale(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IApplication));
    return _bstr_t(result, false);
}

} // namespace Tolvo
