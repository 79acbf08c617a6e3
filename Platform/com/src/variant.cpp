/*
 * Implements VARIANT initialisation, clearing and deep copying. VariantClear releases what a
 * variant owns, destroying arrays through SafeArrayDestroy. VariantCopy duplicates owned values
 * into a local copy before it replaces the destination, using copyOwnedValue for strings and
 * interfaces.
 */
#include <oleauto.h>

namespace {

// destination starts as a bitwise copy of source, so its punkVal is the source's object and only
// owned values need duplicating; other types need nothing.
HRESULT copyOwnedValue(VARIANTARG *destination, const VARIANTARG *source)
{
    switch (source->vt) {
    case VT_BSTR:
        if (source->bstrVal) {
            destination->bstrVal =
                SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (!destination->bstrVal)
                return E_OUTOFMEMORY;
        }
        return S_OK;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (destination->punkVal)
            destination->punkVal->AddRef();
        return S_OK;
    default:
        return S_OK;
    }
}

} // namespace

void VariantInit(VARIANTARG *variant)
{
    if (!variant)
        return;
    variant->vt = VT_EMPTY;
    // Zeroing llVal clears the first eight bytes of the value, which cover every pointer member.
    variant->wReserved1 = variant->wReserved2 = variant->wReserved3 = 0;
    variant->llVal = 0;
}

HRESULT VariantClear(VARIANTARG *variant)
{
    if (!variant)
        return E_INVALIDARG;
    // By-reference values belong to someone else.
    if ((variant->vt & VT_BYREF) == 0) {
        if (variant->vt & VT_ARRAY) {
            // A locked array makes the clear fail, and the variant is then left as it was.
            const HRESULT hr = SafeArrayDestroy(variant->parray);
            if (FAILED(hr))
                return hr;
        } else if (variant->vt == VT_BSTR) {
            SysFreeString(variant->bstrVal);
        } else if ((variant->vt == VT_UNKNOWN || variant->vt == VT_DISPATCH) && variant->punkVal) {
            variant->punkVal->Release();
        }
    }
    VariantInit(variant);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG *destination, const VARIANTARG *source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    if (destination == source)
        return S_OK;
    // The copy is made before the destination is cleared: the source may be (or share) what the
    // destination owns, and clearing first would copy from freed memory.
    VARIANTARG copy = *source;
    HRESULT hr = S_OK;
    // Only an owned array is duplicated. A by-reference variant, array or not, copies just its
    // pointer.
    if ((source->vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY)
        hr = SafeArrayCopy(source->parray, &copy.parray);
    else if ((source->vt & VT_BYREF) == 0)
        hr = copyOwnedValue(&copy, source);
    if (FAILED(hr))
        return hr;
    hr = VariantClear(destination);
    if (FAILED(hr)) {
        // The duplicate is released, so a failed clear leaves nothing allocated.
        VariantClear(&copy);
        return hr;
    }
    *destination = copy;
    return S_OK;
}
