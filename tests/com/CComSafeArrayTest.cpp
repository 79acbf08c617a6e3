/*
 * Pins down how ATL's CComSafeArray handles bounds, appending, wrapping and attaching raw arrays,
 * independent copies, ownership of BSTR elements and VARIANT elements. The fixture at the end
 * shows that bad arrays and indices raise _com_error with E_INVALIDARG or DISP_E_BADINDEX directly
 * rather than through the installed handler.
 */
#include <atlsafe.h>
#include <comdef.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(CComSafeArrayTest, CreateGivesZeroedElementsFromTheLowerBound)
{
    ATL::CComSafeArray<LONG> ids;
    // Three elements from lower bound 1 give indices 1 to 3, so index 0 is refused with
    // DISP_E_BADINDEX.
    ASSERT_EQ(ids.Create(3, 1), S_OK);
    EXPECT_EQ(ids.GetCount(), 3u);
    EXPECT_EQ(ids.GetLowerBound(), 1);
    EXPECT_EQ(ids.GetUpperBound(), 3);
    EXPECT_EQ(ids.GetDimensions(), 1u);
    EXPECT_EQ(ids.GetType(), VT_I4);
    EXPECT_EQ(ids.GetAt(1), 0);
    EXPECT_EQ(ids.SetAt(3, 42), S_OK);
    EXPECT_EQ(ids[3], 42);
    EXPECT_EQ(ids.SetAt(0, 1), DISP_E_BADINDEX);
}

TEST(CComSafeArrayTest, AddAppendsAfterTheUpperBound)
{
    // The first Add creates the array with lower bound 0.
    ATL::CComSafeArray<LONG> ids;
    for (LONG id : {7, 8, 9})
        ASSERT_EQ(ids.Add(id), S_OK);
    EXPECT_EQ(ids.GetLowerBound(), 0);
    ASSERT_EQ(ids.GetCount(), 3u);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(ids[2], 9);

    // One element at -4; Add extends the upper bound to -3 and keeps the lower bound.
    ATL::CComSafeArray<LONG> shifted(1, -4);
    shifted[-4] = 1;
    shifted.Add(2);
    EXPECT_EQ(shifted.GetLowerBound(), -4);
    EXPECT_EQ(shifted.GetUpperBound(), -3);
    EXPECT_EQ(shifted[-4], 1);
    EXPECT_EQ(shifted[-3], 2);
}

TEST(CComSafeArrayTest, WrapsAnArrayFilledThroughAnOutParameter)
{
    // Lower bound 10 and two elements give indices 10 and 11; element 11 receives 5.
    SAFEARRAY *filled = SafeArrayCreateVector(VT_I4, 10, 2);
    LONG index = 11;
    LONG value = 5;
    SafeArrayPutElement(filled, &index, &value);

    ATL::CComSafeArray<LONG> ids;
    *ids.GetSafeArrayPtr() = filled;
    // The pointer is stored as it is, not copied, and the test does not destroy it afterwards.
    EXPECT_EQ(ids.m_psa, filled);
    EXPECT_EQ(ids.GetLowerBound(), 10);
    EXPECT_EQ(ids.GetAt(11), 5);
}

TEST(CComSafeArrayTest, AttachRefusesOtherElementTypesAndDetachGivesOwnershipBack)
{
    SAFEARRAY *strings = SafeArrayCreateVector(VT_BSTR, 0, 1);
    ATL::CComSafeArray<LONG> ids;
    // An array of BSTR elements does not match LONG, so it is refused, the wrapper stays empty and
    // the caller still destroys it.
    EXPECT_EQ(ids.Attach(strings), E_INVALIDARG);
    EXPECT_EQ(ids.m_psa, nullptr);
    SafeArrayDestroy(strings);

    SAFEARRAY *numbers = SafeArrayCreateVector(VT_I4, 0, 2);
    ASSERT_EQ(ids.Attach(numbers), S_OK);
    ASSERT_EQ(ids.Attach(numbers), S_OK) << "attaching the held array again keeps it";
    // Detach returns the array to the caller, who destroys it; the empty wrapper counts zero
    // elements.
    EXPECT_EQ(ids.Detach(), numbers);
    EXPECT_EQ(ids.m_psa, nullptr);
    EXPECT_EQ(ids.GetCount(), 0u);
    SafeArrayDestroy(numbers);
}

TEST(CComSafeArrayTest, CopiesAreIndependent)
{
    ATL::CComSafeArray<BSTR> names(2);
    // With the default copy flag the element gets its own BSTR, so the temporary _bstr_t may die
    // at the end of the statement.
    ASSERT_EQ(names.SetAt(0, _bstr_t("wall").GetBSTR()), S_OK);

    ATL::CComSafeArray<BSTR> copy(names);
    SAFEARRAY *copiedOut = nullptr;
    ASSERT_EQ(names.CopyTo(&copiedOut), S_OK);
    ATL::CComSafeArray<BSTR> fromCopy;
    ASSERT_EQ(fromCopy.CopyFrom(copiedOut), S_OK);
    SafeArrayDestroy(copiedOut);

    // Changing the source after both copies were taken leaves them at "wall"; the unset second
    // element copies as null.
    names.SetAt(0, _bstr_t("slab").GetBSTR());
    EXPECT_EQ(std::u16string(copy[0]), u"wall");
    EXPECT_EQ(std::u16string(fromCopy[0]), u"wall");
    EXPECT_EQ(std::u16string(names[0]), u"slab");
    EXPECT_EQ(copy[1], nullptr);
}

TEST(CComSafeArrayTest, BstrSetAtWithoutCopyTakesOwnership)
{
    ATL::CComSafeArray<BSTR> names(1);
    BSTR owned = SysAllocString(u"beam");
    // false stores this very pointer, so the array now owns it and the test never frees it.
    ASSERT_EQ(names.SetAt(0, owned, false), S_OK);
    EXPECT_EQ(names[0], owned);

    // Handing the element its own string again keeps it alive and in place.
    ASSERT_EQ(names.SetAt(0, names[0], false), S_OK);
    ASSERT_EQ(names[0], owned);
    EXPECT_EQ(std::u16string(names[0], SysStringLen(names[0])), u"beam");
}

TEST(CComSafeArrayTest, VariantElements)
{
    ATL::CComSafeArray<VARIANT> values;
    // Add copies each VARIANT: the integer becomes VT_I4 and the literal becomes VT_BSTR.
    values.Add(_variant_t(3));
    values.Add(_variant_t("three"));
    ASSERT_EQ(values.GetCount(), 2u);
    EXPECT_EQ(values[0].vt, VT_I4);
    EXPECT_EQ(values[0].lVal, 3);
    ASSERT_EQ(values[1].vt, VT_BSTR);
    EXPECT_EQ(std::u16string(values[1].bstrVal), u"three");

    for (const bool copy : {true, false}) {
        // Setting an element from itself, with and without copying, must leave its BSTR readable.
        ASSERT_EQ(values.SetAt(1, values[1], copy), S_OK) << copy;
        ASSERT_EQ(values[1].vt, VT_BSTR) << copy;
        EXPECT_EQ(std::u16string(values[1].bstrVal), u"three") << copy;
    }
}

// The wrapper's failures are its own exceptions, not calls of the installed error handler.
class CComSafeArrayFailureTest : public ::testing::Test
{
protected:
    // Throwing an int means any call of this handler escapes the _com_error catch blocks and fails
    // the test.
    [[noreturn]] static void unexpectedHandler(HRESULT, IErrorInfo *) { throw 0; }
    void SetUp() override { _set_com_error_handler(&unexpectedHandler); }
    void TearDown() override { _set_com_error_handler(nullptr); }
};

TEST_F(CComSafeArrayFailureTest, MissingArrayOrOtherElementTypeIsAnInvalidArgument)
{
    SAFEARRAY *strings = SafeArrayCreateVector(VT_BSTR, 0, 1);
    // A two-dimensional VT_I4 array is refused for its rank, next to null and the wrong element
    // type.
    SAFEARRAY *grid = SafeArrayCreate(VT_I4, 2, std::array<SAFEARRAYBOUND, 2>{}.data());
    for (SAFEARRAY *refused : {static_cast<SAFEARRAY *>(nullptr), strings, grid}) {
        try {
            const ATL::CComSafeArray<LONG> ids(refused);
            FAIL() << "a wrong array was accepted";
        } catch (const _com_error &error) {
            EXPECT_EQ(error.Error(), E_INVALIDARG);
        }
    }
    SafeArrayDestroy(strings);
    SafeArrayDestroy(grid);
}

TEST_F(CComSafeArrayFailureTest, IndexOutsideTheBoundsIsABadIndex)
{
    // Two elements from lower bound 1 give indices 1 and 2, so 3 is past the upper bound.
    ATL::CComSafeArray<LONG> ids(2, 1);
    try {
        ids.GetAt(3);
        FAIL() << "an index outside the bounds was served";
    } catch (const _com_error &error) {
        EXPECT_EQ(error.Error(), DISP_E_BADINDEX);
    }
    // A wrapper holding no array also throws on element access.
    ATL::CComSafeArray<LONG> empty;
    EXPECT_THROW(empty[0], _com_error);
}

} // namespace
