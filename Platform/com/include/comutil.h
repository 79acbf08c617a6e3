#pragma once

#include "comapi.h"
#include "oleauto.h"

// Reports a failed result through the handler installed with _set_com_error_handler
// (<comdef.h>); never returns. Should the installed handler return, _com_error is thrown.
[[noreturn]] COM_SUPPORT_API void _com_issue_error(HRESULT hr);
// The same, with the error info that `object` reports for interface `iid`: asked through its
// ISupportErrorInfo, then taken from the calling thread. Without it the handler gets null.
[[noreturn]] COM_SUPPORT_API void _com_issue_errorex(HRESULT hr, IUnknown *object, REFIID iid);

// A shared, reference-counted host string. Conversions to UTF-8 and to wchar_t (UTF-32 here)
// are made once and kept with the string; a null string converts to null.
class COM_SUPPORT_API _bstr_t
{
public:
    _bstr_t() noexcept = default;
    _bstr_t(const _bstr_t &other) noexcept;
    _bstr_t(_bstr_t &&other) noexcept;
    _bstr_t(const char *utf8);
    _bstr_t(const wchar_t *text);
    // Copies up to the first zero character; use (BSTR, true) to keep a stored length.
    _bstr_t(const OLECHAR *text);
    // Takes over `text` (copy false) or copies all its SysStringLen characters (copy true).
    _bstr_t(BSTR text, bool copy);
    ~_bstr_t();

    _bstr_t &operator=(const _bstr_t &other) noexcept;
    _bstr_t &operator=(_bstr_t &&other) noexcept;
    _bstr_t &operator=(const char *utf8);
    _bstr_t &operator=(const wchar_t *text);
    _bstr_t &operator=(const OLECHAR *text);

    _bstr_t &operator+=(const _bstr_t &other);
    _bstr_t operator+(const _bstr_t &other) const;
    friend COM_SUPPORT_API _bstr_t operator+(const char *left, const _bstr_t &right);
    friend COM_SUPPORT_API _bstr_t operator+(const wchar_t *left, const _bstr_t &right);

    operator const char *() const;
    operator const wchar_t *() const;
    operator const OLECHAR *() const noexcept;

    // Equal when both hold the same characters (a null string equals an empty one).
    bool operator==(const _bstr_t &other) const noexcept;
    bool operator!=(const _bstr_t &other) const noexcept;
    bool operator!() const noexcept;

    unsigned int length() const noexcept;
    // A reference to the held string itself (null for a null string), for reading or filling.
    BSTR &GetBSTR();
    // Releases the held string and gives the address of a fresh null one for an out parameter.
    BSTR *GetAddress();
    // A new BSTR of the same characters (copy true) or the held one itself (copy false).
    BSTR copy(bool copy = true) const;
    // Takes over `text`, releasing the held string.
    void Attach(BSTR text);
    // Gives up the held string to the caller; this becomes null.
    BSTR Detach();

private:
    class Data;

    explicit _bstr_t(Data *data) noexcept;
    void release() noexcept;

    Data *m_data = nullptr;
};

// A VARIANT that owns what it holds and clears it on destruction.
class COM_SUPPORT_API _variant_t : public tagVARIANT
{
public:
    _variant_t() noexcept;
    _variant_t(const VARIANT &other);
    _variant_t(const _variant_t &other);
    _variant_t(_variant_t &&other) noexcept;
    _variant_t(int value) noexcept;                            // VT_I4
    _variant_t(long value);                                    // VT_I4; E_INVALIDARG beyond 32 bits
    _variant_t(double value) noexcept;                         // VT_R8
    _variant_t(bool value) noexcept;                           // VT_BOOL
    _variant_t(const _bstr_t &value);                          // VT_BSTR, a copy
    _variant_t(const char *utf8);                              // VT_BSTR
    _variant_t(const OLECHAR *text);                           // VT_BSTR
    _variant_t(IDispatch *value, bool addRef = true) noexcept; // VT_DISPATCH
    _variant_t(IUnknown *value, bool addRef = true) noexcept;  // VT_UNKNOWN
    ~_variant_t();

    _variant_t &operator=(const VARIANT &other);
    _variant_t &operator=(const _variant_t &other);
    _variant_t &operator=(_variant_t &&other) noexcept;

    void Clear();
    // Gives the held value to the caller; this becomes empty.
    VARIANT Detach() noexcept;
};
