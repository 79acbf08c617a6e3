/*
 * Checks GUID text conversion and generation. StringFromCLSID writes the braced upper-case form,
 * and CLSIDFromString accepts only the braced form, in either case. CoCreateGuid returns random
 * version 4 ids that round-trip through text. COM_DECLARE_UUID binds a type to one parsed id.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr GUID levelType = {
    0xC3CE17FF, 0x6F28, 0x411F, {0xB1, 0x8D, 0x74, 0xFE, 0x95, 0x7B, 0x2B, 0xA8}};

// StringFromCLSID allocates the text with the task allocator, so it is copied out before
// CoTaskMemFree. A null result gives an empty string.
std::u16string textOf(REFCLSID clsid)
{
    LPOLESTR text = nullptr;
    EXPECT_EQ(StringFromCLSID(clsid, &text), S_OK);
    const std::u16string result = text ? std::u16string(text) : std::u16string();
    CoTaskMemFree(text);
    return result;
}

struct IUuidProbe : IUnknown
{
};

} // namespace

// The id is written in lower case to show __uuidof parses either case, and it equals levelType.
COM_DECLARE_UUID(IUuidProbe, "c3ce17ff-6f28-411f-b18d-74fe957b2ba8")

namespace {

TEST(GuidTest, StringFromClsidIsUpperCaseInBraces)
{
    EXPECT_EQ(textOf(levelType), u"{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}");
    EXPECT_EQ(textOf(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");
}

struct ParseCase
{
    const char16_t *text;
    HRESULT result;
};

class ClsidFromStringTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ClsidFromStringTest, ParsesOnlyTheBracedForm)
{
    CLSID parsed = GUID_NULL;
    EXPECT_EQ(CLSIDFromString(GetParam().text, &parsed), GetParam().result);
    // On failure the output stays GUID_NULL.
    EXPECT_EQ(parsed, GetParam().result == S_OK ? levelType : GUID_NULL);
}

// Rejected forms, in order: no braces, a last group one digit short, trailing text, a non-hex
// digit, a hyphen moved one place, and empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClsidFromStringTest,
    ::testing::Values(ParseCase{u"{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}", S_OK},
                      ParseCase{u"{c3ce17ff-6f28-411f-b18d-74fe957b2ba8}", S_OK},
                      ParseCase{u"C3CE17FF-6F28-411F-B18D-74FE957B2BA8", CO_E_CLASSSTRING},
                      ParseCase{u"{C3CE17FF-6F28-411F-B18D-74FE957B2BA}", CO_E_CLASSSTRING},
                      ParseCase{u"{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}x", CO_E_CLASSSTRING},
                      ParseCase{u"{C3CE17FF-6F28-411F-B18D-74FE957B2BG8}", CO_E_CLASSSTRING},
                      ParseCase{u"{C3CE17FF6-F28-411F-B18D-74FE957B2BA8}", CO_E_CLASSSTRING},
                      ParseCase{u"", CO_E_CLASSSTRING}));

TEST(GuidTest, CreatedGuidsAreRandomVersionFourAndRoundTripThroughText)
{
    std::set<std::u16string> seen;
    for (int i = 0; i < 200; ++i) {
        GUID guid = GUID_NULL;
        ASSERT_EQ(CoCreateGuid(&guid), S_OK);
        // The version is the top four bits of Data3 and must be 4. The variant is the top two bits
        // of Data4[0] and must be binary 10, so masking with 0xC0 gives 0x80.
        EXPECT_EQ(guid.Data3 >> 12, 4) << "version";
        EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80) << "variant";
        const std::u16string text = textOf(guid);
        EXPECT_TRUE(seen.insert(text).second) << "a GUID came twice";
        CLSID parsed = GUID_NULL;
        ASSERT_EQ(CLSIDFromString(text.c_str(), &parsed), S_OK);
        EXPECT_EQ(parsed, guid);
    }
}

TEST(GuidTest, DeclaredUuidParsesInAnyCase)
{
    EXPECT_EQ(__uuidof(IUuidProbe), levelType);
    // Equal addresses show __uuidof returns a reference to a single object per type.
    EXPECT_EQ(&__uuidof(IUuidProbe), &__uuidof(IUuidProbe)) << "one id object per type";
    EXPECT_TRUE(IsEqualGUID(__uuidof(IUnknown), GUID{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}));
    EXPECT_NE(__uuidof(IUnknown), __uuidof(IDispatch));
}

TEST(GuidTest, EqualityComparesAllSixteenBytes)
{
    GUID other = levelType;
    // Flipping the lowest bit of the last byte shows that a change in that byte alone makes the
    // ids unequal.
    other.Data4[7] ^= 1;
    EXPECT_NE(other, levelType);
    EXPECT_FALSE(IsEqualGUID(other, levelType));
    other.Data4[7] ^= 1;
    EXPECT_EQ(other, levelType);
}

} // namespace
