/*
 * Implements SAFEARRAY creation, element access, locking, copying, resizing and destruction on top
 * of calloc, realloc and free. allocateDescriptor builds every descriptor, storing the VARTYPE in
 * a hidden prefix, and allocateData allocates its elements. freeDescriptor and vartypeOf depend on
 * that layout, so only descriptors made here may be passed in. elementKind sets the element width
 * and ownership flag. clearElement and copyElement read that flag to release or duplicate strings,
 * interface pointers and VARIANTs. The public bound functions number dimensions from 1 in caller
 * order and map them onto the reversed storage.
 */
#include <oleauto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

// The descriptor is allocated with room for all its bounds, behind a prefix that records the
// element type (as the platform does for FADF_HAVEVARTYPE). Bounds are stored last dimension
// first; indices pair with them in that order; the first dimension varies fastest in memory.
namespace {

// The prefix is as wide as the strictest fundamental alignment, so the descriptor behind it keeps
// calloc's alignment; the VARTYPE sits at the start of the block.
constexpr std::size_t prefixSize = alignof(std::max_align_t);

// Element width in bytes plus the FADF flag that says how an element is owned, or no flag for
// plain values.
struct ElementKind
{
    ULONG size;
    USHORT features;
};

// Any type not listed returns false, which makes SafeArrayCreate return null and SafeArrayCopy
// return E_INVALIDARG. Types without an ownership flag are copied bytewise and cleared by zeroing.
bool elementKind(VARTYPE vt, ElementKind &kind)
{
    switch (vt) {
    case VT_UI1:
        kind = {1, 0};
        return true;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        kind = {2, 0};
        return true;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        kind = {4, 0};
        return true;
    case VT_R8:
    case VT_DATE:
        kind = {8, 0};
        return true;
    case VT_BSTR:
        kind = {sizeof(BSTR), FADF_BSTR};
        return true;
    case VT_UNKNOWN:
        kind = {sizeof(IUnknown *), FADF_UNKNOWN};
        return true;
    case VT_DISPATCH:
        kind = {sizeof(IDispatch *), FADF_DISPATCH};
        return true;
    case VT_VARIANT:
        kind = {sizeof(VARIANT), FADF_VARIANT};
        return true;
    default:
        return false;
    }
}

// Returns a reference to the VARTYPE prefixSize bytes before the descriptor, so it can both read
// and set the type.
VARTYPE &vartypeOf(SAFEARRAY *array)
{
    return *reinterpret_cast<VARTYPE *>(reinterpret_cast<char *>(array) - prefixSize);
}

// SAFEARRAY already holds one bound, so only dimensionCount minus one are added. Callers pass at
// least 1, or the unsigned subtraction would wrap.
std::size_t descriptorSize(UINT dimensionCount)
{
    return sizeof(SAFEARRAY) + (dimensionCount - 1) * sizeof(SAFEARRAYBOUND);
}

// The number of elements, or false when the array could not be addressed in memory (no
// element is wider than 64 bytes).
bool elementCount(const SAFEARRAY *array, std::size_t &count)
{
    count = 1;
    for (USHORT i = 0; i < array->cDims; ++i) {
        const ULONG elements = array->rgsabound[i].cElements;
        // The extra division by 64 keeps count times any element width inside size_t. After a zero
        // dimension the count stays 0, so every later dimension passes.
        if (elements != 0 && count > std::numeric_limits<std::size_t>::max() / elements / 64)
            return false;
        count *= elements;
    }
    return true;
}

// Used on arrays whose data is already allocated, where allocateData has checked the count; it
// yields 0 if the check fails.
std::size_t elementCount(const SAFEARRAY *array)
{
    std::size_t count = 0;
    elementCount(array, count);
    return count;
}

void *elementAt(SAFEARRAY *array, std::size_t offset)
{
    // offset counts elements; multiplying by cbElements turns it into bytes.
    return static_cast<char *>(array->pvData) + offset * array->cbElements;
}

void clearElement(SAFEARRAY *array, void *element)
{
    // elementKind sets at most one ownership flag, so at most one branch runs; plain types skip
    // them all and are only zeroed.
    if (array->fFeatures & FADF_BSTR) {
        SysFreeString(*static_cast<BSTR *>(element));
    } else if (array->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        if (IUnknown *object = *static_cast<IUnknown **>(element))
            object->Release();
    } else if (array->fFeatures & FADF_VARIANT) {
        VariantClear(static_cast<VARIANT *>(element));
    }
    // Zeroing leaves the empty state that copyElement and later clears expect: a null string, a
    // null pointer, or a VT_EMPTY variant.
    std::memset(element, 0, array->cbElements);
}

// Copies one element into a zeroed slot; `source` points to the element in array layout.
HRESULT copyElement(const SAFEARRAY *array, void *target, const void *source)
{
    if (array->fFeatures & FADF_BSTR) {
        const BSTR text = *static_cast<const BSTR *>(source);
        BSTR copy = nullptr;
        // A null BSTR copies as null. A non-null one is duplicated with its stored length, so
        // embedded zeros survive.
        if (text && !(copy = SysAllocStringLen(text, SysStringLen(text))))
            return E_OUTOFMEMORY;
        *static_cast<BSTR *>(target) = copy;
    } else if (array->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        IUnknown *const object = *static_cast<IUnknown *const *>(source);
        // The slot shares the object and takes its own reference, which clearElement releases
        // later.
        if (object)
            object->AddRef();
        *static_cast<IUnknown **>(target) = object;
    } else if (array->fFeatures & FADF_VARIANT) {
        // VariantCopy clears its destination, so the slot is first set to VT_EMPTY to give it
        // nothing to release.
        VariantInit(static_cast<VARIANT *>(target));
        return VariantCopy(static_cast<VARIANT *>(target), static_cast<const VARIANT *>(source));
    } else {
        std::memcpy(target, source, array->cbElements);
    }
    return S_OK;
}

// The element offset of `indices`, or false when one lies outside its dimension.
bool offsetOf(const SAFEARRAY *array, const LONG *indices, std::size_t &offset)
{
    offset = 0;
    for (USHORT i = 0; i < array->cDims; ++i) {
        const SAFEARRAYBOUND &bound = array->rgsabound[i];
        // The subtraction runs in 64 bits, so extreme LONG values cannot overflow. Index 3 with
        // lower bound -2 gives position 5, which is valid only when cElements is above 5.
        const LONGLONG position = LONGLONG{indices[i]} - bound.lLbound;
        if (position < 0 || position >= LONGLONG{bound.cElements})
            return false;
        // Stored bounds are walked from the caller's last dimension to the first. With stored
        // counts 2 and 3 and positions 1 and 2, offset = 1 * 3 + 2 = 5, so the first caller
        // dimension varies fastest.
        offset = offset * bound.cElements + static_cast<std::size_t>(position);
    }
    return true;
}

SAFEARRAY *allocateDescriptor(VARTYPE vt, UINT dimensionCount, const ElementKind &kind)
{
    // calloc zeroes the prefix, the bounds, the lock count and the data pointer; callers fill in
    // the bounds afterwards.
    char *const block =
        static_cast<char *>(std::calloc(1, prefixSize + descriptorSize(dimensionCount)));
    if (!block)
        return nullptr;
    SAFEARRAY *const array = reinterpret_cast<SAFEARRAY *>(block + prefixSize);
    vartypeOf(array) = vt;
    array->cDims = static_cast<USHORT>(dimensionCount);
    // FADF_HAVEVARTYPE is set on every descriptor made here, since the prefix always holds the
    // type.
    array->fFeatures = kind.features | FADF_HAVEVARTYPE;
    array->cbElements = kind.size;
    return array;
}

void freeDescriptor(SAFEARRAY *array)
{
    // Frees the whole block from its start, prefix included.
    std::free(reinterpret_cast<char *>(array) - prefixSize);
}

// Allocates zeroed storage for every element; an empty array gets none.
bool allocateData(SAFEARRAY *array)
{
    std::size_t count = 0;
    if (!elementCount(array, count))
        return false;
    // An empty array keeps the null pvData from calloc, and a later free of it does nothing.
    if (count == 0)
        return true;
    // calloc zeroes every element, so string, interface and variant slots start empty.
    array->pvData = std::calloc(count, array->cbElements);
    return array->pvData != nullptr;
}

void clearAllElements(SAFEARRAY *array)
{
    // Releases what each element owns but leaves the data block allocated.
    const std::size_t count = elementCount(array);
    for (std::size_t i = 0; i < count; ++i)
        clearElement(array, elementAt(array, i));
}

} // namespace

SAFEARRAY *SafeArrayCreate(VARTYPE vt, UINT dimensionCount, SAFEARRAYBOUND *bounds)
{
    ElementKind kind{};
    // A missing bounds array, zero dimensions, more dimensions than cDims can hold, or an
    // unsupported type each return null before anything is allocated.
    if (!bounds || dimensionCount == 0 || dimensionCount > std::numeric_limits<USHORT>::max() ||
        !elementKind(vt, kind))
        return nullptr;
    SAFEARRAY *const array = allocateDescriptor(vt, dimensionCount, kind);
    if (!array)
        return nullptr;
    for (UINT i = 0; i < dimensionCount; ++i)
        array->rgsabound[dimensionCount - 1 - i] = bounds[i];
    if (!allocateData(array)) {
        // The data allocation failed, so only the descriptor exists and freeing it alone is
        // enough.
        freeDescriptor(array);
        return nullptr;
    }
    return array;
}

SAFEARRAY *SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elementCount)
{
    // SAFEARRAYBOUND lists the element count before the lower bound.
    SAFEARRAYBOUND bound{elementCount, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY *array)
{
    if (!array)
        return S_OK;
    // A locked array is left untouched, so every lock must be matched by an unlock before
    // destruction.
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    // Elements are cleared before the block is freed, so owned strings and references are
    // released.
    clearAllElements(array);
    std::free(array->pvData);
    freeDescriptor(array);
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY *array)
{
    return array ? array->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY *array)
{
    return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetLBound(SAFEARRAY *array, UINT dimension, LONG *lowerBound)
{
    if (!array || !lowerBound)
        return E_INVALIDARG;
    // Dimensions are numbered from 1 in caller order, the reverse of storage: with cDims 3,
    // dimension 1 reads rgsabound[2].
    if (dimension < 1 || dimension > array->cDims)
        return DISP_E_BADINDEX;
    *lowerBound = array->rgsabound[array->cDims - dimension].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY *array, UINT dimension, LONG *upperBound)
{
    if (!array || !upperBound)
        return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims)
        return DISP_E_BADINDEX;
    // The sum runs in 64 bits before narrowing to LONG. An empty dimension yields lLbound minus 1.
    const SAFEARRAYBOUND &bound = array->rgsabound[array->cDims - dimension];
    *upperBound = static_cast<LONG>(LONGLONG{bound.lLbound} + bound.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY *array, VARTYPE *vt)
{
    if (!array || !vt)
        return E_INVALIDARG;
    *vt = vartypeOf(array);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY *array, LONG *indices, void *element)
{
    if (!array || !indices || !element)
        return E_INVALIDARG;
    std::size_t offset = 0;
    if (!offsetOf(array, indices, offset))
        return DISP_E_BADINDEX;
    // The caller's VARIANT is initialised, not cleared, before it receives the copy, so it must
    // not hold anything that needs releasing.
    if (array->fFeatures & FADF_VARIANT)
        VariantInit(static_cast<VARIANT *>(element));
    // Strings are duplicated and interfaces take a reference, so the caller owns what it receives.
    return copyElement(array, element, elementAt(array, offset));
}

HRESULT SafeArrayPutElement(SAFEARRAY *array, LONG *indices, void *element)
{
    if (!array || !indices)
        return E_INVALIDARG;
    // For these types element is the value itself, so a null string or interface is a valid value
    // to store.
    const bool passedByValue = array->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH);
    if (!element && !passedByValue)
        return E_INVALIDARG;
    std::size_t offset = 0;
    if (!offsetOf(array, indices, offset))
        return DISP_E_BADINDEX;
    // Strings and interfaces come as the pointer itself; copy through a local slot.
    const void *const source = passedByValue ? static_cast<const void *>(&element) : element;
    // The copy is made before the old element is released: the new value may be the old one
    // itself (or owned by it), and releasing first would copy from freed memory.
    alignas(VARIANT) unsigned char copy[sizeof(VARIANT)] = {};
    // The local slot is sized and aligned for VARIANT, the widest element type here, and starts
    // zeroed as copyElement requires.
    const HRESULT hr = copyElement(array, copy, source);
    if (FAILED(hr))
        return hr;
    void *const slot = elementAt(array, offset);
    // Reached only after a successful copy, so a failed put leaves the old element in place.
    clearElement(array, slot);
    std::memcpy(slot, copy, array->cbElements);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY *array)
{
    if (!array)
        return E_INVALIDARG;
    // Locks are only counted. They block SafeArrayDestroy and SafeArrayRedim but not element
    // access.
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY *array)
{
    if (!array)
        return E_INVALIDARG;
    // An unlock without a matching lock is refused instead of wrapping the counter.
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY *array, void **data)
{
    if (!array || !data)
        return E_INVALIDARG;
    // Access takes a lock that SafeArrayUnaccessData releases; the lock cannot fail once array is
    // non-null.
    SafeArrayLock(array);
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY *array)
{
    return SafeArrayUnlock(array);
}

HRESULT SafeArrayCopy(SAFEARRAY *source, SAFEARRAY **copy)
{
    // The output is set to null before any check that can fail, so every failure leaves it null; a
    // null source gives S_OK and a null copy.
    if (!copy)
        return E_INVALIDARG;
    *copy = nullptr;
    if (!source)
        return S_OK;
    ElementKind kind{};
    if (!elementKind(vartypeOf(source), kind))
        return E_INVALIDARG;
    SAFEARRAY *const target = allocateDescriptor(vartypeOf(source), source->cDims, kind);
    if (!target)
        return E_OUTOFMEMORY;
    // The bounds are already in storage order, so they are copied as they stand.
    std::memcpy(target->rgsabound, source->rgsabound, source->cDims * sizeof(SAFEARRAYBOUND));
    if (!allocateData(target)) {
        freeDescriptor(target);
        return E_OUTOFMEMORY;
    }
    const std::size_t count = elementCount(source);
    for (std::size_t i = 0; i < count; ++i) {
        // allocateData zeroed the target slots, as copyElement requires. On failure the slots not
        // yet copied are still zero, so SafeArrayDestroy releases only the copied ones.
        const HRESULT hr = copyElement(target, elementAt(target, i), elementAt(source, i));
        if (FAILED(hr)) {
            SafeArrayDestroy(target);
            return hr;
        }
    }
    *copy = target;
    return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY *array, SAFEARRAYBOUND *newBound)
{
    if (!array || !newBound)
        return E_INVALIDARG;
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    // The last dimension is stored first and varies slowest, so whole blocks of the other
    // dimensions stay in place and only the tail grows or shrinks.
    const std::size_t oldCount = elementCount(array);
    // Only rgsabound[0], the caller's last dimension, changes; its new lower bound is stored only
    // on success.
    const ULONG oldElements = array->rgsabound[0].cElements;
    array->rgsabound[0].cElements = newBound->cElements;
    std::size_t newCount = 0;
    // On overflow the old count is restored and the array is unchanged.
    if (!elementCount(array, newCount)) {
        array->rgsabound[0].cElements = oldElements;
        return E_OUTOFMEMORY;
    }
    const std::size_t kept = std::min(oldCount, newCount);
    // Elements past the new end are cleared before the block shrinks, so what they own is
    // released.
    for (std::size_t i = kept; i < oldCount; ++i)
        clearElement(array, elementAt(array, i));
    void *data = array->pvData;
    // An empty result frees the block and leaves pvData null, like allocateData's empty case.
    if (newCount == 0) {
        std::free(data);
        data = nullptr;
    } else {
        data = std::realloc(data, newCount * array->cbElements);
        if (!data) {
            array->rgsabound[0].cElements = oldElements;
            return E_OUTOFMEMORY;
        }
        // realloc does not zero the new tail, so it is zeroed here. With stored counts 3 growing
        // to 5 and another dimension of 2, oldCount is 6 and newCount is 10, so elements 6 to 9
        // are zeroed.
        if (newCount > kept)
            std::memset(static_cast<char *>(data) + kept * array->cbElements, 0,
                        (newCount - kept) * array->cbElements);
    }
    array->pvData = data;
    array->rgsabound[0].lLbound = newBound->lLbound;
    return S_OK;
}
