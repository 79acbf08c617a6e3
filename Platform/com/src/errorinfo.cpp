/*
 * Provides CreateErrorInfo and the per-thread error slot behind SetErrorInfo and GetErrorInfo. A
 * thrower creates an ErrorInfo, fills it through ICreateErrorInfo, and stores it with
 * SetErrorInfo, which adds a reference. GetErrorInfo hands that reference to the caller and
 * empties the slot, so each stored info is read once. The object copies texts in and hands out new
 * BSTR copies, so callers own what they receive.
 */
#include <oleauto.h>

#include <atomic>
#include <string>

namespace {

std::u16string textOf(LPCOLESTR text)
{
    return text ? std::u16string(text) : std::u16string();
}

// Empty text still gives a non-null, zero-length BSTR; only an allocation failure gives
// E_OUTOFMEMORY with *out null.
HRESULT copyOut(const std::u16string &text, BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The error-info object of CreateErrorInfo: filled through ICreateErrorInfo, read through
// IErrorInfo. Filled by one thread before it is published, so reads need no lock.
class ErrorInfo final
    : public IErrorInfo
    , public ICreateErrorInfo
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        // IUnknown maps to the IErrorInfo base, so every query for IUnknown yields the same
        // pointer.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IErrorInfo))
            *object = static_cast<IErrorInfo *>(this);
        else if (iid == __uuidof(ICreateErrorInfo))
            *object = static_cast<ICreateErrorInfo *>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // The count is atomic because a published object may be added to and released from several
    // threads.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The value comes from the decrement itself, so only one caller sees zero and deletes.
        const ULONG remaining = --m_references;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    HRESULT STDMETHODCALLTYPE GetGUID(GUID *guid) override
    {
        if (!guid)
            return E_POINTER;
        *guid = m_guid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR *source) override { return copyOut(m_source, source); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR *description) override
    {
        return copyOut(m_description, description);
    }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR *helpFile) override
    {
        return copyOut(m_helpFile, helpFile);
    }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD *helpContext) override
    {
        if (!helpContext)
            return E_POINTER;
        *helpContext = m_helpContext;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID guid) override
    {
        m_guid = guid;
        return S_OK;
    }
    // A null text is stored as empty and later reads back as a zero-length BSTR rather than null.
    HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR source) override
    {
        m_source = textOf(source);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR description) override
    {
        m_description = textOf(description);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR helpFile) override
    {
        m_helpFile = textOf(helpFile);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD helpContext) override
    {
        m_helpContext = helpContext;
        return S_OK;
    }

private:
    // Private, so the object ends only through Release.
    ~ErrorInfo() override = default;

    // Starts at one: the reference that CreateErrorInfo hands out.
    std::atomic<ULONG> m_references{1};
    GUID m_guid = GUID_NULL;
    std::u16string m_source;
    std::u16string m_description;
    std::u16string m_helpFile;
    DWORD m_helpContext = 0;
};

// The calling thread's error info; released when the thread ends.
class ThreadErrorInfo final
{
public:
    ThreadErrorInfo() = default;
    ThreadErrorInfo(const ThreadErrorInfo &) = delete;
    ThreadErrorInfo &operator=(const ThreadErrorInfo &) = delete;
    ~ThreadErrorInfo() { replace(nullptr); }

    // Takes the new reference before releasing the previous one, so storing the info already held
    // does not free it.
    void replace(IErrorInfo *errorInfo)
    {
        if (errorInfo)
            errorInfo->AddRef();
        IErrorInfo *const previous = m_errorInfo;
        m_errorInfo = errorInfo;
        if (previous)
            previous->Release();
    }
    // Ownership of the reference passes to the caller, and the slot no longer releases it.
    IErrorInfo *take()
    {
        IErrorInfo *const taken = m_errorInfo;
        m_errorInfo = nullptr;
        return taken;
    }

private:
    IErrorInfo *m_errorInfo = nullptr;
};

thread_local ThreadErrorInfo threadErrorInfo;

} // namespace

// The caller owns the single reference and must Release it after SetErrorInfo, which takes its
// own.
HRESULT CreateErrorInfo(ICreateErrorInfo **errorInfo)
{
    if (!errorInfo)
        return E_INVALIDARG;
    ErrorInfo *const created = new ErrorInfo;
    *errorInfo = created;
    return S_OK;
}

HRESULT SetErrorInfo(ULONG /*reserved*/, IErrorInfo *errorInfo)
{
    threadErrorInfo.replace(errorInfo);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG /*reserved*/, IErrorInfo **errorInfo)
{
    if (!errorInfo)
        return E_INVALIDARG;
    *errorInfo = threadErrorInfo.take();
    // For example, a second GetErrorInfo right after a successful one returns S_FALSE with null.
    return *errorInfo ? S_OK : S_FALSE;
}
