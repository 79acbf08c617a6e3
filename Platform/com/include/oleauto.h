#pragma once

#include "comapi.h"
#include "oaidl.h"

// Host strings: length-prefixed UTF-16 that may hold zero characters; the length counts.
COM_API BSTR SysAllocString(const OLECHAR *text);
// `length` characters of `text` (any zeros kept), or `length` zero characters when `text` is
// null; always terminated by one more zero.
COM_API BSTR SysAllocStringLen(const OLECHAR *text, UINT length);
COM_API void SysFreeString(BSTR text);
COM_API UINT SysStringLen(BSTR text);
COM_API UINT SysStringByteLen(BSTR text);

COM_API void VariantInit(VARIANTARG *variant);
// Frees what the variant owns (string, reference, array) and leaves it empty.
COM_API HRESULT VariantClear(VARIANTARG *variant);
// Clears `destination`, then makes it a deep copy of `source`.
COM_API HRESULT VariantCopy(VARIANTARG *destination, const VARIANTARG *source);

// Arrays of VT_I2, VT_I4, VT_R4, VT_R8, VT_DATE, VT_BSTR, VT_DISPATCH, VT_ERROR, VT_BOOL,
// VT_VARIANT, VT_UNKNOWN, VT_UI1, VT_UI2, VT_UI4, VT_INT and VT_UINT, with any lower bounds.
// `bounds[0]` is the first (leftmost) dimension. Elements start zeroed.
COM_API SAFEARRAY *SafeArrayCreate(VARTYPE vt, UINT dimensionCount, SAFEARRAYBOUND *bounds);
COM_API SAFEARRAY *SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elementCount);
// Frees the elements and the array; DISP_E_ARRAYISLOCKED while its data is accessed.
COM_API HRESULT SafeArrayDestroy(SAFEARRAY *array);
COM_API UINT SafeArrayGetDim(SAFEARRAY *array);
COM_API UINT SafeArrayGetElemsize(SAFEARRAY *array);
// Bounds of the 1-based `dimension`; DISP_E_BADINDEX for a dimension the array lacks.
COM_API HRESULT SafeArrayGetLBound(SAFEARRAY *array, UINT dimension, LONG *lowerBound);
COM_API HRESULT SafeArrayGetUBound(SAFEARRAY *array, UINT dimension, LONG *upperBound);
COM_API HRESULT SafeArrayGetVartype(SAFEARRAY *array, VARTYPE *vt);
// `indices` pairs with `rgsabound`: indices[0] is the last dimension. Get gives a copy
// (strings duplicated, references added); DISP_E_BADINDEX outside the bounds.
COM_API HRESULT SafeArrayGetElement(SAFEARRAY *array, LONG *indices, void *element);
// Stores a copy. For VT_BSTR, VT_UNKNOWN and VT_DISPATCH `element` is the string or
// interface pointer itself; for every other type it points to the value.
COM_API HRESULT SafeArrayPutElement(SAFEARRAY *array, LONG *indices, void *element);
COM_API HRESULT SafeArrayLock(SAFEARRAY *array);
COM_API HRESULT SafeArrayUnlock(SAFEARRAY *array);
COM_API HRESULT SafeArrayAccessData(SAFEARRAY *array, void **data);
COM_API HRESULT SafeArrayUnaccessData(SAFEARRAY *array);
// A deep copy with the same type, dimensions and bounds; a null source gives a null copy.
COM_API HRESULT SafeArrayCopy(SAFEARRAY *source, SAFEARRAY **copy);
// Changes the element count and lower bound of the last dimension, keeping the elements that
// remain and zeroing new ones.
COM_API HRESULT SafeArrayRedim(SAFEARRAY *array, SAFEARRAYBOUND *newBound);

// A new error-info object to fill and then hand to SetErrorInfo.
COM_API HRESULT CreateErrorInfo(ICreateErrorInfo **errorInfo);
// Replaces the calling thread's error info (null clears it).
COM_API HRESULT SetErrorInfo(ULONG reserved, IErrorInfo *errorInfo);
// Hands over the calling thread's error info and clears it; S_FALSE (and null) when none.
COM_API HRESULT GetErrorInfo(ULONG reserved, IErrorInfo **errorInfo);
