// The selection and the views of the host.
#pragma once

#include "TolvoDeclarations.h"

namespace Tolvo {

// The model objects that the user has selected. Source of _ISelectionEvents through
// IConnectionPointContainer.
struct ISelection : IDispatch
{
    // Ids of the selected objects in selection order: a one-dimensional SAFEARRAY of VT_I4,
    // empty when nothing is selected (read it from its lower bound, which need not be 0). The
    // caller owns the array and destroys it with SafeArrayDestroy.
    virtual HRESULT STDMETHODCALLTYPE get_ObjectIds(SAFEARRAY **result) = 0;
    SAFEARRAY *GetObjectIds();
};

// A view in the host's main window. A view of the building model also answers
// QueryInterface for IModelView.
struct IView : IDispatch
{
};

// A view of the building model.
struct IModelView : IDispatch
{
    // Shows (VARIANT_TRUE) or hides (VARIANT_FALSE) the objects whose ids a one-dimensional
    // SAFEARRAY of VT_I4 holds; ids without object are ignored. The caller keeps the array.
    virtual HRESULT STDMETHODCALLTYPE raw_SetVisibility(SAFEARRAY *objectIds,
                                                        VARIANT_BOOL visible) = 0;
    HRESULT SetVisibility(SAFEARRAY *objectIds, VARIANT_BOOL visible);

    // Whether the object with this id is shown in the view; false for an id without object.
    virtual HRESULT STDMETHODCALLTYPE raw_IsVisible(TolvoObjectId id, VARIANT_BOOL *result) = 0;
    VARIANT_BOOL IsVisible(TolvoObjectId id);

    // Ids of the objects shown in the view, in model order, as a SAFEARRAY of VT_I4 with
    // lower bound 0. The caller owns the array.
    virtual HRESULT STDMETHODCALLTYPE get_VisibleObjectIds(SAFEARRAY **result) = 0;
    SAFEARRAY *GetVisibleObjectIds();
};

// Throwing wrappers: a failed call reaches the installed COM error handler.

inline SAFEARRAY *ISelection::GetObjectIds()
{
    SAFEARRAY *result = nullptr;
    const HRESULT hr = get_ObjectIds(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(ISelection));
    return result;
}

inline HRESULT IModelView::SetVisibility(SAFEARRAY *objectIds, VARIANT_BOOL visible)
{
    const HRESULT hr = raw_SetVisibility(objectIds, visible);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelView));
    return hr;
}

inline VARIANT_BOOL IModelView::IsVisible(TolvoObjectId id)
{
    VARIANT_BOOL result{};
    const HRESULT hr = raw_IsVisible(id, &result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelView));
    return result;
}

inline SAFEARRAY *IModelView::GetVisibleObjectIds()
{
    SAFEARRAY *result = nullptr;
    const HRESULT hr = get_VisibleObjectIds(&result);
    if (FAILED(hr))
        _com_issue_errorex(hr, this, __uuidof(IModelView));
    return result;
}

} // namespace Tolvo
