/*
 * Exercises SAFEARRAY: creation with any lower bound, bound queries, element get and put with
 * range checks, data locking, ownership of BSTR, interface and VARIANT elements, deep copies, two
 * dimensions and resizing. ArrayHolder destroys each array when a test ends, also after a failed
 * assertion.
 */
#include "TestObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An owning handle, so that a failed assertion does not leak the array.
struct ArrayHolder
{
    explicit ArrayHolder(SAFEARRAY *held)
        : array(held)
    {}
    // Copying is deleted so each array is destroyed once.
    ArrayHolder(const ArrayHolder &) = delete;
    ArrayHolder &operator=(const ArrayHolder &) = delete;
    ~ArrayHolder() { SafeArrayDestroy(array); }
    SAFEARRAY *array;
};

class SafeArrayBoundsTest : public ::testing::TestWithParam<LONG>
{
};

TEST_P(SafeArrayBoundsTest, VectorOfI4KeepsItsLowerBound)
{
    // With three elements the bounds run from lowerBound to lowerBound + 2. For -5 that is -5 to
    // -3, holding 995, 996 and 997.
    const LONG lowerBound = GetParam();
    const ArrayHolder ids(SafeArrayCreateVector(VT_I4, lowerBound, 3));
    ASSERT_NE(ids.array, nullptr);
    EXPECT_EQ(SafeArrayGetDim(ids.array), 1u);
    LONG lower = 0;
    LONG upper = 0;
    EXPECT_EQ(SafeArrayGetLBound(ids.array, 1, &lower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(ids.array, 1, &upper), S_OK);
    EXPECT_EQ(lower, lowerBound);
    EXPECT_EQ(upper, lowerBound + 2);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(ids.array, &vt), S_OK);
    EXPECT_EQ(vt, VT_I4);

    for (LONG i = lower; i <= upper; ++i) {
        LONG value = 1000 + i;
        EXPECT_EQ(SafeArrayPutElement(ids.array, &i, &value), S_OK);
    }
    for (LONG i = lower; i <= upper; ++i) {
        LONG value = 0;
        EXPECT_EQ(SafeArrayGetElement(ids.array, &i, &value), S_OK);
        EXPECT_EQ(value, 1000 + i);
    }
    // One index below the range and one above are both refused, on get and on put.
    for (LONG outside : {lower - 1, upper + 1}) {
        LONG value = 0;
        EXPECT_EQ(SafeArrayGetElement(ids.array, &outside, &value), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayPutElement(ids.array, &outside, &value), DISP_E_BADINDEX);
    }
    // Dimension 2 does not exist in a one-dimensional array.
    EXPECT_EQ(SafeArrayGetLBound(ids.array, 2, &lower), DISP_E_BADINDEX);
}

INSTANTIATE_TEST_SUITE_P(LowerBounds, SafeArrayBoundsTest, ::testing::Values(0, 1, -5, 1000));

TEST(SafeArrayTest, AccessDataSeesElementsInIndexOrder)
{
    const ArrayHolder ids(SafeArrayCreateVector(VT_I4, 1, 4));
    // Index 1 is the lower bound, so its value 10 lands at offset 0 and 40 at offset 3.
    for (LONG i = 1; i <= 4; ++i) {
        LONG value = i * 10;
        SafeArrayPutElement(ids.array, &i, &value);
    }
    void *data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(ids.array, &data), S_OK);
    const LONG *values = static_cast<const LONG *>(data);
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[3], 40);
    // Destroy is refused while the data is locked, which leaves the array for ArrayHolder to
    // destroy after unlocking.
    EXPECT_EQ(SafeArrayDestroy(ids.array), DISP_E_ARRAYISLOCKED) << "destroyed while accessed";
    EXPECT_EQ(SafeArrayUnaccessData(ids.array), S_OK);
    // A second unlock without a matching lock is refused.
    EXPECT_EQ(SafeArrayUnaccessData(ids.array), E_UNEXPECTED);
}

TEST(SafeArrayTest, EmptyVectorHasUpperBoundBelowLowerBound)
{
    const ArrayHolder empty(SafeArrayCreateVector(VT_I4, 0, 0));
    ASSERT_NE(empty.array, nullptr);
    LONG upper = 0;
    EXPECT_EQ(SafeArrayGetUBound(empty.array, 1, &upper), S_OK);
    // With no elements the upper bound is the lower bound minus one, 0 - 1 = -1, so index 0 is out
    // of range.
    EXPECT_EQ(upper, -1);
    LONG index = 0;
    LONG value = 0;
    EXPECT_EQ(SafeArrayGetElement(empty.array, &index, &value), DISP_E_BADINDEX);
}

TEST(SafeArrayTest, UnsupportedElementTypeIsRefused)
{
    // Neither VT_EMPTY nor an array type is accepted as the element type.
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_ARRAY | VT_I4, 0, 1), nullptr);
}

TEST(SafeArrayTest, BstrElementsAreCopiedInAndOutWithTheirLength)
{
    const ArrayHolder names(SafeArrayCreateVector(VT_BSTR, 0, 2));
    const char16_t withZero[] = {u'x', 0, u'y'};
    // The embedded zero checks that the stored length is kept rather than cut at the first zero.
    BSTR original = SysAllocStringLen(withZero, 3);
    LONG index = 1;
    ASSERT_EQ(SafeArrayPutElement(names.array, &index, original), S_OK);
    SysFreeString(original); // the array holds its own copy

    BSTR read = nullptr;
    ASSERT_EQ(SafeArrayGetElement(names.array, &index, &read), S_OK);
    EXPECT_EQ(std::u16string(read, SysStringLen(read)), std::u16string(withZero, 3));
    SysFreeString(read);

    index = 0;
    // unset points at a non-null marker, so the check shows the get wrote null.
    OLECHAR marker[] = u"x";
    BSTR unset = marker;
    ASSERT_EQ(SafeArrayGetElement(names.array, &index, &unset), S_OK);
    EXPECT_EQ(unset, nullptr) << "new string elements start null";
}

TEST(SafeArrayTest, PuttingAnElementsOwnValueBackKeepsIt)
{
    const ArrayHolder names(SafeArrayCreateVector(VT_BSTR, 0, 1));
    LONG index = 0;
    const BSTR original = SysAllocString(u"estimate");
    ASSERT_EQ(SafeArrayPutElement(names.array, &index, original), S_OK);
    SysFreeString(original);

    void *data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(names.array, &data), S_OK);
    // Reads the element's own BSTR pointer under the lock. The put below therefore receives the
    // very string the array holds, and must copy it before freeing the old value.
    const BSTR stored = *static_cast<BSTR *>(data);
    SafeArrayUnaccessData(names.array);
    ASSERT_EQ(SafeArrayPutElement(names.array, &index, stored), S_OK);

    BSTR read = nullptr;
    ASSERT_EQ(SafeArrayGetElement(names.array, &index, &read), S_OK);
    EXPECT_EQ(std::u16string(read, SysStringLen(read)), u"estimate");
    SysFreeString(read);
}

TEST(SafeArrayTest, InterfaceElementsHoldReferences)
{
    TestObject object;
    {
        // Inner scope so the array is destroyed before the final count is read.
        const ArrayHolder objects(SafeArrayCreateVector(VT_UNKNOWN, 0, 1));
        LONG index = 0;
        ASSERT_EQ(SafeArrayPutElement(objects.array, &index, static_cast<IDispatch *>(&object)),
                  S_OK);
        // Putting an interface AddRefs it, and getting it AddRefs again for the caller.
        EXPECT_EQ(object.references(), 2u);
        IUnknown *read = nullptr;
        ASSERT_EQ(SafeArrayGetElement(objects.array, &index, &read), S_OK);
        EXPECT_EQ(object.references(), 3u);
        read->Release();
        ASSERT_EQ(SafeArrayPutElement(objects.array, &index, nullptr), S_OK);
        EXPECT_EQ(object.references(), 1u) << "replacing an element releases it";
        // Left in place so that destroying the array has to release it.
        SafeArrayPutElement(objects.array, &index, static_cast<IDispatch *>(&object));
    }
    EXPECT_EQ(object.references(), 1u) << "destroying the array releases its elements";
}

TEST(SafeArrayTest, CopyIsDeepAndKeepsBoundsAndType)
{
    // Two elements from -2 give the indices -2 and -1.
    const ArrayHolder variants(SafeArrayCreateVector(VT_VARIANT, -2, 2));
    _variant_t text("original");
    LONG index = -1;
    // The put copies the variant, so text keeps its own string.
    ASSERT_EQ(SafeArrayPutElement(variants.array, &index, &text), S_OK);

    SAFEARRAY *copied = nullptr;
    ASSERT_EQ(SafeArrayCopy(variants.array, &copied), S_OK);
    const ArrayHolder copy(copied);
    LONG lower = 0;
    SafeArrayGetLBound(copy.array, 1, &lower);
    EXPECT_EQ(lower, -2);
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(copy.array, &vt);
    EXPECT_EQ(vt, VT_VARIANT);

    _variant_t replacement("replaced");
    // Changing the source after the copy leaves the copy's element as it was, which shows the copy
    // is deep.
    SafeArrayPutElement(variants.array, &index, &replacement);
    VARIANT read;
    VariantInit(&read);
    ASSERT_EQ(SafeArrayGetElement(copy.array, &index, &read), S_OK);
    ASSERT_EQ(read.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(read.bstrVal), u"original");
    VariantClear(&read);

    // Preset non-null to show that copying a null array succeeds and writes null.
    SAFEARRAY *nullCopy = reinterpret_cast<SAFEARRAY *>(1);
    EXPECT_EQ(SafeArrayCopy(nullptr, &nullCopy), S_OK);
    EXPECT_EQ(nullCopy, nullptr);
}

TEST(SafeArrayTest, TwoDimensionsKeepTheirOwnBounds)
{
    SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, -1}}; // first dimension 1..2, second -1..1
    const ArrayHolder grid(SafeArrayCreate(VT_I4, 2, bounds));
    ASSERT_NE(grid.array, nullptr);
    EXPECT_EQ(SafeArrayGetDim(grid.array), 2u);
    LONG lower = 0;
    LONG upper = 0;
    SafeArrayGetLBound(grid.array, 1, &lower);
    SafeArrayGetUBound(grid.array, 1, &upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 2);
    SafeArrayGetLBound(grid.array, 2, &lower);
    SafeArrayGetUBound(grid.array, 2, &upper);
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(upper, 1);

    // Indices pair with the stored bounds: the last dimension first.
    for (LONG second = -1; second <= 1; ++second) {
        for (LONG first = 1; first <= 2; ++first) {
            LONG indices[2] = {second, first};
            // For first 2 and second -1 this stores 19.
            LONG value = first * 10 + second;
            ASSERT_EQ(SafeArrayPutElement(grid.array, indices, &value), S_OK);
        }
    }
    for (LONG second = -1; second <= 1; ++second) {
        for (LONG first = 1; first <= 2; ++first) {
            LONG indices[2] = {second, first};
            LONG value = 0;
            SafeArrayGetElement(grid.array, indices, &value);
            EXPECT_EQ(value, first * 10 + second);
        }
    }
    const LONG *data = static_cast<const LONG *>(grid.array->pvData);
    // Offset 1 holds first = 2, second = -1, so the value is 2 × 10 - 1 = 19.
    EXPECT_EQ(data[1], 2 * 10 - 1) << "the first dimension varies fastest";
}

TEST(SafeArrayTest, RedimKeepsElementsAndFreesDroppedOnes)
{
    TestObject object;
    // Declared after object, so the holder is destroyed first and releases its remaining element
    // while object still exists.
    const ArrayHolder objects(SafeArrayCreateVector(VT_DISPATCH, 0, 2));
    for (LONG i = 0; i < 2; ++i)
        SafeArrayPutElement(objects.array, &i, static_cast<IDispatch *>(&object));
    // Each of the two elements holds a reference, on top of the object's own one.
    EXPECT_EQ(object.references(), 3u);

    // SAFEARRAYBOUND is {count, lower bound}. This keeps one element from index 5, dropping the
    // second element and releasing its reference.
    SAFEARRAYBOUND smaller{1, 5};
    ASSERT_EQ(SafeArrayRedim(objects.array, &smaller), S_OK);
    EXPECT_EQ(object.references(), 2u);
    LONG lower = 0;
    SafeArrayGetLBound(objects.array, 1, &lower);
    EXPECT_EQ(lower, 5);

    // Three elements from 5 give indices 5 to 7. The kept element stays at 5 and the new slots
    // start null.
    SAFEARRAYBOUND larger{3, 5};
    ASSERT_EQ(SafeArrayRedim(objects.array, &larger), S_OK);
    IDispatch *kept = nullptr;
    // Preset non-null so the check shows the get writes null for a new slot.
    IDispatch *added = reinterpret_cast<IDispatch *>(1);
    LONG index = 5;
    SafeArrayGetElement(objects.array, &index, &kept);
    index = 7;
    SafeArrayGetElement(objects.array, &index, &added);
    EXPECT_EQ(kept, static_cast<IDispatch *>(&object));
    EXPECT_EQ(added, nullptr);
    // Balances the get's AddRef. The array's own reference is released when the holder destroys
    // it.
    kept->Release();
}

} // namespace
