#pragma once

#include "comdef.h"
#include "oleauto.h"

#include <utility>

namespace ATL {

// How the elements of one type are tagged, copied into an array slot and freed there.
template<class T>
struct CComSafeArrayTraits
{
    static_assert(sizeof(T) == 0, "CComSafeArray has no traits for this element type");
};

// Plain values: copied bit for bit, nothing to free.
template<class T, VARTYPE Type>
struct CComSafeArrayValueTraits
{
    static constexpr VARTYPE vt = Type;
    static HRESULT assign(T *slot, const T &value, bool /*copy*/)
    {
        *slot = value;
        return S_OK;
    }
};

template<>
struct CComSafeArrayTraits<LONG> : CComSafeArrayValueTraits<LONG, VT_I4>
{
};
template<>
struct CComSafeArrayTraits<ULONG> : CComSafeArrayValueTraits<ULONG, VT_UI4>
{
};
template<>
struct CComSafeArrayTraits<SHORT> : CComSafeArrayValueTraits<SHORT, VT_I2>
{
};
template<>
struct CComSafeArrayTraits<BYTE> : CComSafeArrayValueTraits<BYTE, VT_UI1>
{
};
template<>
struct CComSafeArrayTraits<FLOAT> : CComSafeArrayValueTraits<FLOAT, VT_R4>
{
};
template<>
struct CComSafeArrayTraits<DOUBLE> : CComSafeArrayValueTraits<DOUBLE, VT_R8>
{
};

// Strings: the slot owns its string; a copy keeps the stored length (embedded zeros).
template<>
struct CComSafeArrayTraits<BSTR>
{
    static constexpr VARTYPE vt = VT_BSTR;
    static HRESULT assign(BSTR *slot, const BSTR &value, bool copy)
    {
        // Handing the slot its own string over would free what it is about to keep.
        if (!copy && value == *slot)
            return S_OK;
        BSTR stored = value;
        if (copy && value) {
            stored = SysAllocStringLen(value, SysStringLen(value));
            if (!stored)
                return E_OUTOFMEMORY;
        }
        SysFreeString(*slot);
        *slot = stored;
        return S_OK;
    }
};

// Variants: the slot owns a deep copy, or takes the value over when `copy` is false.
template<>
struct CComSafeArrayTraits<VARIANT>
{
    static constexpr VARTYPE vt = VT_VARIANT;
    static HRESULT assign(VARIANT *slot, const VARIANT &value, bool copy)
    {
        if (copy)
            return VariantCopy(slot, &value);
        if (&value == slot)
            return S_OK;
        VariantClear(slot);
        *slot = value;
        return S_OK;
    }
};

// An owning wrapper of a one-dimensional SAFEARRAY. Indices are the array's own (from its
// lower bound). Failures of constructors, bounds queries and element access (an index outside
// the bounds: DISP_E_BADINDEX; a missing array or one of another element type: E_INVALIDARG)
// throw _com_error, this library's own exception, not the installed error handler.
template<class T>
class CComSafeArray
{
    using Traits = CComSafeArrayTraits<T>;

public:
    CComSafeArray() noexcept = default;
    explicit CComSafeArray(ULONG count, LONG lowerBound = 0) { check(Create(count, lowerBound)); }
    explicit CComSafeArray(const SAFEARRAY *source) { check(CopyFrom(source)); }
    CComSafeArray(const CComSafeArray &other)
    {
        if (other.m_psa)
            check(CopyFrom(other.m_psa));
    }
    CComSafeArray(CComSafeArray &&other) noexcept
        : m_psa(other.Detach())
    {}
    ~CComSafeArray() { Destroy(); }

    CComSafeArray &operator=(const CComSafeArray &other)
    {
        if (this == &other)
            return *this;
        if (other.m_psa)
            check(CopyFrom(other.m_psa));
        else
            Destroy();
        return *this;
    }
    CComSafeArray &operator=(CComSafeArray &&other) noexcept
    {
        if (this != &other) {
            Destroy();
            m_psa = other.Detach();
        }
        return *this;
    }

    // Replaces any held array by a new one of `count` zeroed elements.
    HRESULT Create(ULONG count = 0, LONG lowerBound = 0)
    {
        const HRESULT hr = Destroy();
        if (FAILED(hr))
            return hr;
        m_psa = SafeArrayCreateVector(Traits::vt, lowerBound, count);
        return m_psa ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT Destroy()
    {
        if (!m_psa)
            return S_OK;
        const HRESULT hr = SafeArrayDestroy(m_psa);
        if (SUCCEEDED(hr))
            m_psa = nullptr;
        return hr;
    }
    // Takes ownership of `source`, which must hold this element type in one dimension.
    HRESULT Attach(const SAFEARRAY *source)
    {
        if (source == m_psa && source)
            return S_OK;
        HRESULT hr = checkCompatible(source);
        if (SUCCEEDED(hr))
            hr = Destroy();
        if (SUCCEEDED(hr))
            m_psa = const_cast<SAFEARRAY *>(source);
        return hr;
    }
    SAFEARRAY *Detach() noexcept { return std::exchange(m_psa, nullptr); }
    // Replaces the held array by a deep copy of `source`.
    HRESULT CopyFrom(const SAFEARRAY *source)
    {
        HRESULT hr = checkCompatible(source);
        if (FAILED(hr))
            return hr;
        SAFEARRAY *copy = nullptr;
        hr = SafeArrayCopy(const_cast<SAFEARRAY *>(source), &copy);
        if (SUCCEEDED(hr))
            hr = Destroy();
        if (FAILED(hr)) {
            SafeArrayDestroy(copy);
            return hr;
        }
        m_psa = copy;
        return S_OK;
    }
    // A deep copy for the caller to own.
    HRESULT CopyTo(LPSAFEARRAY *target) const
    {
        if (!target || !m_psa)
            return E_POINTER;
        return SafeArrayCopy(m_psa, target);
    }

    // Sizes of the 0-based `dimension`; an empty wrapper has no elements.
    ULONG GetCount(UINT dimension = 0) const
    {
        return m_psa ? static_cast<ULONG>(GetUpperBound(dimension) - GetLowerBound(dimension) + 1)
                     : 0;
    }
    LONG GetLowerBound(UINT dimension = 0) const
    {
        LONG bound = 0;
        if (m_psa)
            check(SafeArrayGetLBound(m_psa, dimension + 1, &bound));
        return bound;
    }
    LONG GetUpperBound(UINT dimension = 0) const
    {
        LONG bound = -1;
        if (m_psa)
            check(SafeArrayGetUBound(m_psa, dimension + 1, &bound));
        return bound;
    }
    UINT GetDimensions() const { return m_psa ? SafeArrayGetDim(m_psa) : 0; }
    VARTYPE GetType() const { return Traits::vt; }

    T &GetAt(LONG index) const { return *slot(index); }
    HRESULT SetAt(LONG index, const T &value, bool copy = true)
    {
        if (!contains(index))
            return DISP_E_BADINDEX;
        return Traits::assign(slot(index), value, copy);
    }
    // Appends one element, creating the array (lower bound 0) when none is held.
    HRESULT Add(const T &value, bool copy = true)
    {
        const HRESULT hr = m_psa ? Resize(GetCount() + 1, GetLowerBound()) : Create(1);
        if (FAILED(hr))
            return hr;
        return SetAt(GetUpperBound(), value, copy);
    }
    // Changes the element count and lower bound, keeping the elements that remain.
    HRESULT Resize(ULONG count, LONG lowerBound = 0)
    {
        if (!m_psa)
            return Create(count, lowerBound);
        SAFEARRAYBOUND bound{count, lowerBound};
        return SafeArrayRedim(m_psa, &bound);
    }

    T &operator[](LONG index) { return *slot(index); }
    const T &operator[](LONG index) const { return *slot(index); }

    operator const SAFEARRAY *() const noexcept { return m_psa; }
    operator LPSAFEARRAY() noexcept { return m_psa; }
    // The address of the held pointer, for an out parameter; release a held array first.
    LPSAFEARRAY *GetSafeArrayPtr() noexcept { return &m_psa; }

    SAFEARRAY *m_psa = nullptr;

private:
    static void check(HRESULT hr)
    {
        if (FAILED(hr))
            throw _com_error(hr);
    }
    static HRESULT checkCompatible(const SAFEARRAY *source)
    {
        if (!source)
            return E_INVALIDARG;
        VARTYPE vt = VT_EMPTY;
        SAFEARRAY *const array = const_cast<SAFEARRAY *>(source);
        if (FAILED(SafeArrayGetVartype(array, &vt)) || vt != Traits::vt ||
            SafeArrayGetDim(array) != 1)
            return E_INVALIDARG;
        return S_OK;
    }
    bool contains(LONG index) const
    {
        if (!m_psa || m_psa->cDims != 1)
            return false;
        const SAFEARRAYBOUND &bound = m_psa->rgsabound[0];
        return index >= bound.lLbound && static_cast<LONGLONG>(index) - bound.lLbound <
                                             static_cast<LONGLONG>(bound.cElements);
    }
    T *slot(LONG index) const
    {
        if (!contains(index))
            throw _com_error(DISP_E_BADINDEX);
        return static_cast<T *>(m_psa->pvData) + (index - m_psa->rgsabound[0].lLbound);
    }
};

} // namespace ATL
