/*
 * Implements _com_error and the path that routes failures into it: _com_issue_error and
 * _com_issue_errorex pass a code, and possibly the thread's error info, to the installed handler,
 * then throw _com_error if that handler returns. A _com_error holds one reference on its error
 * info and reads the description and source from it on request. It maps its code to fixed system
 * text through a lookup table. The handler is process-wide and atomic, so it can be swapped while
 * other threads raise errors.
 */
#include <comdef.h>

#include <atomic>
#include <cstdio>

namespace {

struct SystemMessage
{
    HRESULT hr;
    const char *text;
};

// The system's texts for the codes this platform produces.
constexpr SystemMessage systemMessages[] = {
    {S_OK, "The operation completed successfully."},
    {S_FALSE, "Incorrect function."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_HANDLE, "The handle is invalid."},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {RPC_E_CHANGED_MODE, "Cannot change thread mode after it is set."},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)"},
    {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_CLASSSTRING, "Invalid class string"},
    {CONNECT_E_NOCONNECTION, "The connection does not exist."},
    {CONNECT_E_ADVISELIMIT, "The connection limit has been reached."},
    {CONNECT_E_CANNOTCONNECT, "The connection cannot be made."},
    {DISP_E_UNKNOWNINTERFACE, "Unknown interface."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_PARAMNOTFOUND, "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
    {DISP_E_BADVARTYPE, "Bad variable type."},
    {DISP_E_EXCEPTION, "Exception occurred."},
    {DISP_E_OVERFLOW, "Out of present range."},
    {DISP_E_BADINDEX, "Invalid index."},
    {DISP_E_ARRAYISLOCKED, "Memory is locked."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
};

// A code that is not listed gets generic text with the code in hex; for example, 0x80000000 gives
// "Unknown error 0x80000000", 24 characters, which fits the 32-byte buffer.
std::string systemMessage(HRESULT hr)
{
    for (const SystemMessage &message : systemMessages) {
        if (message.hr == hr)
            return message.text;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned int>(hr));
    return text;
}

// The default handler; passing addRef true gives the exception its own reference, separate from
// the caller's.
[[noreturn]] void throwComError(HRESULT hr, IErrorInfo *errorInfo)
{
    throw _com_error(hr, errorInfo, true);
}

// Loaded on every raise; _set_com_error_handler stores into it, and a null handler restores the
// default.
std::atomic<ComErrorHandler> installedHandler{&throwComError};

// Holds the error info for the duration of the handler's call, which usually ends by throwing.
class ErrorInfoHolder final
{
public:
    explicit ErrorInfoHolder(IErrorInfo *owned) noexcept
        : m_errorInfo(owned)
    {}
    ErrorInfoHolder(const ErrorInfoHolder &) = delete;
    ErrorInfoHolder &operator=(const ErrorInfoHolder &) = delete;
    ~ErrorInfoHolder()
    {
        if (m_errorInfo)
            m_errorInfo->Release();
    }
    IErrorInfo *get() const noexcept { return m_errorInfo; }

private:
    IErrorInfo *m_errorInfo;
};

[[noreturn]] void raise(HRESULT hr, IErrorInfo *errorInfo)
{
    installedHandler.load()(hr, errorInfo);
    // A handler that returns would let the caller go on with a failed result.
    throwComError(hr, errorInfo);
}

// The thread's error info when `object` says interface `iid` reports through it.
IErrorInfo *errorInfoFrom(IUnknown *object, REFIID iid)
{
    // A null object, a missing ISupportErrorInfo, or any answer other than S_OK gives null, so the
    // error carries only its code.
    if (!object)
        return nullptr;
    ISupportErrorInfo *support = nullptr;
    if (FAILED(object->QueryInterface(__uuidof(ISupportErrorInfo),
                                      reinterpret_cast<void **>(&support))) ||
        !support)
        return nullptr;
    const bool supported = support->InterfaceSupportsErrorInfo(iid) == S_OK;
    support->Release();
    IErrorInfo *errorInfo = nullptr;
    // GetErrorInfo takes the info out of the thread's slot, so a later GetErrorInfo on this thread
    // finds none; the reference it hands over is the one ErrorInfoHolder releases.
    if (supported && GetErrorInfo(0, &errorInfo) != S_OK)
        errorInfo = nullptr;
    return errorInfo;
}

// Wraps the getter's BSTR without copying it, so the _bstr_t frees it; a null info or a failed
// getter gives an empty _bstr_t.
_bstr_t errorInfoText(IErrorInfo *errorInfo,
                      HRESULT (STDMETHODCALLTYPE IErrorInfo::*getter)(BSTR *))
{
    BSTR text = nullptr;
    if (!errorInfo || FAILED((errorInfo->*getter)(&text)))
        return _bstr_t();
    return _bstr_t(text, false);
}

} // namespace

// With addRef false the object adopts a reference the caller already holds; with true it takes a
// new one.
_com_error::_com_error(HRESULT hr, IErrorInfo *errorInfo, bool addRef)
    : m_hr(hr)
    , m_errorInfo(errorInfo)
{
    if (m_errorInfo && addRef)
        m_errorInfo->AddRef();
}

_com_error::_com_error(const _com_error &other)
    : m_hr(other.m_hr)
    , m_errorInfo(other.m_errorInfo)
{
    if (m_errorInfo)
        m_errorInfo->AddRef();
}

// Taking the new reference before releasing the old one keeps the info alive when both objects
// hold the same one; the cached message is cleared because it was built for the old code.
_com_error &_com_error::operator=(const _com_error &other)
{
    if (this != &other) {
        if (other.m_errorInfo)
            other.m_errorInfo->AddRef();
        if (m_errorInfo)
            m_errorInfo->Release();
        m_hr = other.m_hr;
        m_errorInfo = other.m_errorInfo;
        m_message.clear();
    }
    return *this;
}

_com_error::~_com_error()
{
    if (m_errorInfo)
        m_errorInfo->Release();
}

HRESULT _com_error::Error() const noexcept
{
    return m_hr;
}

// Returns a new reference that the caller must release, or null.
IErrorInfo *_com_error::ErrorInfo() const noexcept
{
    if (m_errorInfo)
        m_errorInfo->AddRef();
    return m_errorInfo;
}

_bstr_t _com_error::Description() const
{
    return errorInfoText(m_errorInfo, &IErrorInfo::GetDescription);
}

_bstr_t _com_error::Source() const
{
    return errorInfoText(m_errorInfo, &IErrorInfo::GetSource);
}

// Built on the first call and cached in m_message; the pointer stays valid until this object is
// assigned to or destroyed.
LPCTSTR _com_error::ErrorMessage() const
{
    if (m_message.empty())
        m_message = systemMessage(m_hr);
    return m_message.c_str();
}

void _set_com_error_handler(ComErrorHandler handler)
{
    installedHandler.store(handler ? handler : &throwComError);
}

void _com_issue_error(HRESULT hr)
{
    raise(hr, nullptr);
}

void _com_issue_errorex(HRESULT hr, IUnknown *object, REFIID iid)
{
    // The holder releases the reference from errorInfoFrom when raise leaves by an exception,
    // because its destructor runs during unwinding.
    const ErrorInfoHolder errorInfo(errorInfoFrom(object, iid));
    raise(hr, errorInfo.get());
}
