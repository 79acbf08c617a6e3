#pragma once

#include "comip.h"
#include "comutil.h"
#include "ocidl.h"

#include <string>

// A failed result with its optional error info; what the default error handler throws.
class COM_SUPPORT_API _com_error
{
public:
    // Keeps `errorInfo`, adding a reference only when `addRef` is true.
    explicit _com_error(HRESULT hr, IErrorInfo *errorInfo = nullptr, bool addRef = false);
    _com_error(const _com_error &other);
    _com_error &operator=(const _com_error &other);
    virtual ~_com_error();

    HRESULT Error() const noexcept;
    // A new reference to the error info (the caller releases it), or null.
    IErrorInfo *ErrorInfo() const noexcept;
    // The error info's description; null without error info.
    _bstr_t Description() const;
    _bstr_t Source() const;
    // The system's text for the code, such as "Invalid pointer" for E_POINTER, or
    // "Unknown error 0x8004ABCD" for a code without one.
    LPCTSTR ErrorMessage() const;

private:
    HRESULT m_hr = S_OK;
    IErrorInfo *m_errorInfo = nullptr;
    mutable std::string m_message;
};

using ComErrorHandler = void (*)(HRESULT hr, IErrorInfo *errorInfo);

// Installs the handler of the failed calls made by the calling module (null restores the
// default, which throws _com_error); other modules keep their own. The handler borrows `errorInfo`
// for the call (it may be null) and takes its own reference to keep it; it is expected not to
// return.
COM_SUPPORT_API void _set_com_error_handler(ComErrorHandler handler);

_COM_SMARTPTR_TYPEDEF(IUnknown, __uuidof(IUnknown));
_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));
_COM_SMARTPTR_TYPEDEF(IClassFactory, __uuidof(IClassFactory));
_COM_SMARTPTR_TYPEDEF(IErrorInfo, __uuidof(IErrorInfo));
_COM_SMARTPTR_TYPEDEF(ICreateErrorInfo, __uuidof(ICreateErrorInfo));
_COM_SMARTPTR_TYPEDEF(ISupportErrorInfo, __uuidof(ISupportErrorInfo));
_COM_SMARTPTR_TYPEDEF(IConnectionPoint, __uuidof(IConnectionPoint));
_COM_SMARTPTR_TYPEDEF(IConnectionPointContainer, __uuidof(IConnectionPointContainer));
