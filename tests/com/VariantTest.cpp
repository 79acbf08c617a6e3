/*
 * Checks how _variant_t and the raw VARIANT functions tag values, copy, clear and hand over
 * ownership. TestObject's reference count makes every AddRef and Release visible. Each test builds
 * its own values, and tests on raw VARIANTs clear them at the end so ownership balances.
 */
#include "TestObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(VariantTest, ConstructorsTagTheValue)
{
    const _variant_t i4(42);
    EXPECT_EQ(i4.vt, VT_I4);
    EXPECT_EQ(i4.lVal, 42);
    const _variant_t fromLong(-7L);
    EXPECT_EQ(fromLong.vt, VT_I4);
    EXPECT_EQ(fromLong.lVal, -7);
    const _variant_t r8(2.5);
    EXPECT_EQ(r8.vt, VT_R8);
    EXPECT_EQ(r8.dblVal, 2.5);
    const _variant_t yes(true);
    EXPECT_EQ(yes.vt, VT_BOOL);
    EXPECT_EQ(yes.boolVal, VARIANT_TRUE);
    const _variant_t no(false);
    EXPECT_EQ(no.boolVal, VARIANT_FALSE);
    const _variant_t text("Этаж 1");
    ASSERT_EQ(text.vt, VT_BSTR);
    // Non-ASCII text must arrive as an equal UTF-16 BSTR, compared here as a u16string.
    EXPECT_EQ(std::u16string(text.bstrVal), u"Этаж 1");
    const _variant_t empty;
    EXPECT_EQ(empty.vt, VT_EMPTY);
}

TEST(VariantTest, LongBeyondThirtyTwoBitsIsRefused)
{
    // As the name says, the largest long is expected to raise _com_error rather than be cut down
    // to a 32-bit VT_I4.
    EXPECT_THROW(_variant_t{std::numeric_limits<long>::max()}, _com_error);
}

TEST(VariantTest, InterfacesAreHeldAndReleasedOnClear)
{
    TestObject object;
    {
        _variant_t dispatch(static_cast<IDispatch *>(&object));
        EXPECT_EQ(dispatch.vt, VT_DISPATCH);
        const _variant_t unknown(static_cast<IUnknown *>(static_cast<IDispatch *>(&object)));
        EXPECT_EQ(unknown.vt, VT_UNKNOWN);
        // The object's own count of 1 plus one AddRef per variant gives 1 + 2 = 3.
        EXPECT_EQ(object.references(), 3u);
        dispatch.Clear();
        EXPECT_EQ(dispatch.vt, VT_EMPTY);
        EXPECT_EQ(object.references(), 2u);
    }
    // Leaving the scope releases the VT_UNKNOWN variant, returning to the object's own count.
    EXPECT_EQ(object.references(), 1u);
}

TEST(VariantTest, CopyIsDeepForStringsArraysAndReferences)
{
    TestObject object;
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_ARRAY | VT_UNKNOWN;
    source.parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    LONG index = 0;
    // Storing into a VT_UNKNOWN array adds a reference, so the count is 2 before the copy.
    SafeArrayPutElement(source.parray, &index, static_cast<IDispatch *>(&object));
    {
        const _variant_t copy(source);
        EXPECT_NE(copy.parray, source.parray);
        // The copied array holds its own reference: 2 + 1 = 3. Destroying the copy brings it back
        // to 2.
        EXPECT_EQ(object.references(), 3u);
    }
    EXPECT_EQ(VariantClear(&source), S_OK);
    EXPECT_EQ(source.vt, VT_EMPTY);
    // Clearing the source destroys its array and the reference it held, leaving 1.
    EXPECT_EQ(object.references(), 1u);

    _variant_t text("first");
    _variant_t other;
    other = text;
    EXPECT_NE(other.bstrVal, text.bstrVal);
    EXPECT_EQ(std::u16string(other.bstrVal), u"first");
}

TEST(VariantTest, ByReferenceValuesAreNotFreed)
{
    LONG target = 5;
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BYREF | VT_I4;
    // plVal points at a local, so this by-reference VARIANT owns nothing.
    byReference.plVal = &target;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &byReference), S_OK);
    EXPECT_EQ(copy.plVal, &target);
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(VariantClear(&byReference), S_OK);
    // The copy shares the pointer, and neither clear may free or change the referenced value.
    EXPECT_EQ(target, 5);
}

// A shallow view of a variant's own string, copied back into it, must not read the freed string.
TEST(VariantTest, CopyingAVariantsOwnValueIntoItKeepsTheValue)
{
    VARIANT owner;
    VariantInit(&owner);
    owner.vt = VT_BSTR;
    owner.bstrVal = SysAllocString(u"estimate");
    // view is a bitwise copy sharing owner's BSTR, so the result is correct only if the source is
    // read before the destination is cleared.
    const VARIANT view = owner;
    ASSERT_EQ(VariantCopy(&owner, &view), S_OK);
    ASSERT_EQ(owner.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(owner.bstrVal, SysStringLen(owner.bstrVal)), u"estimate");
    EXPECT_EQ(VariantClear(&owner), S_OK);
}

TEST(VariantTest, DetachHandsOverTheValue)
{
    _variant_t text("kept");
    VARIANT detached = text.Detach();
    EXPECT_EQ(text.vt, VT_EMPTY);
    ASSERT_EQ(detached.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(detached.bstrVal), u"kept");
    // After Detach the caller owns the BSTR and must clear it.
    VariantClear(&detached);
}

} // namespace
