/*
 * Implements _variant_t as a VARIANT that owns its value. Each constructor starts from
 * VariantInit, then stores or copies a value, and the destructor releases it with VariantClear.
 * Copies go through VariantCopy and report failure through _com_issue_error. Moves hand over the
 * raw VARIANT through Detach, which leaves the source empty.
 */
#include <comutil.h>

#include <limits>
#include <utility>

_variant_t::_variant_t() noexcept
{
    VariantInit(this);
}

_variant_t::_variant_t(const VARIANT &other)
{
    VariantInit(this);
    // The object was initialised first, so VariantCopy's clear of the destination releases
    // nothing.
    const HRESULT hr = VariantCopy(this, &other);
    if (FAILED(hr))
        _com_issue_error(hr);
}

_variant_t::_variant_t(const _variant_t &other)
    : _variant_t(static_cast<const VARIANT &>(other))
{}

_variant_t::_variant_t(_variant_t &&other) noexcept
    : tagVARIANT(other.Detach())
{}

_variant_t::_variant_t(int value) noexcept
{
    VariantInit(this);
    vt = VT_I4;
    lVal = value;
}

_variant_t::_variant_t(long value)
{
    VariantInit(this);
    // Values outside LONG's range are rejected with E_INVALIDARG instead of being truncated.
    if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
        _com_issue_error(E_INVALIDARG);
    vt = VT_I4;
    lVal = static_cast<LONG>(value);
}

_variant_t::_variant_t(double value) noexcept
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = value;
}

_variant_t::_variant_t(bool value) noexcept
{
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(const _bstr_t &value)
{
    VariantInit(this);
    vt = VT_BSTR;
    // The stored string is freed by VariantClear when this variant is cleared.
    bstrVal = value.copy();
}

_variant_t::_variant_t(const char *utf8)
    : _variant_t(_bstr_t(utf8))
{}

_variant_t::_variant_t(const OLECHAR *text)
    : _variant_t(_bstr_t(text))
{}

// With addRef false, the variant takes over the caller's reference, and the destructor releases it
// later.
_variant_t::_variant_t(IDispatch *value, bool addRef) noexcept
{
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = value;
    if (value && addRef)
        value->AddRef();
}

_variant_t::_variant_t(IUnknown *value, bool addRef) noexcept
{
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = value;
    if (value && addRef)
        value->AddRef();
}

_variant_t::~_variant_t()
{
    // A moved-from object was left VT_EMPTY by Detach, so nothing is released twice.
    VariantClear(this);
}

_variant_t &_variant_t::operator=(const VARIANT &other)
{
    // VariantCopy keeps the old value whenever it fails, so a thrown error leaves this object
    // unchanged.
    const HRESULT hr = VariantCopy(this, &other);
    if (FAILED(hr))
        _com_issue_error(hr);
    return *this;
}

_variant_t &_variant_t::operator=(const _variant_t &other)
{
    return *this = static_cast<const VARIANT &>(other);
}

_variant_t &_variant_t::operator=(_variant_t &&other) noexcept
{
    if (this != &other) {
        // Self-move is skipped, because clearing first would destroy the value about to be taken.
        VariantClear(this);
        static_cast<VARIANT &>(*this) = other.Detach();
    }
    return *this;
}

void _variant_t::Clear()
{
    const HRESULT hr = VariantClear(this);
    if (FAILED(hr))
        _com_issue_error(hr);
}

VARIANT _variant_t::Detach() noexcept
{
    // The bitwise copy carries ownership out, and resetting this object keeps the value from being
    // released twice.
    const VARIANT held = *this;
    VariantInit(this);
    return held;
}
