/*
 * Pins down how BSTR allocation and the _bstr_t wrapper behave: stored lengths with embedded
 * zeros, null and empty strings, agreement of the UTF-8, wide and UTF-16 conversions, replacement
 * of malformed UTF-8, sharing between copies, ownership through Attach, Detach and GetAddress, and
 * conversion of shared copies on several threads.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Zeros both inside the text and just before its last character, so any length taken from the
// first zero would be shorter than six.
const char16_t withZeros[] = {u'a', 0, u'b', 0, 0, u'c'};
constexpr UINT withZerosLength = 6;

TEST(BstrTest, KeepsEmbeddedZerosAndLength)
{
    BSTR text = SysAllocStringLen(withZeros, withZerosLength);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), withZerosLength);
    EXPECT_EQ(SysStringByteLen(text), withZerosLength * sizeof(OLECHAR));
    // Comparing all twelve bytes shows that the zeros and the final 'c' are kept.
    EXPECT_EQ(std::memcmp(text, withZeros, sizeof withZeros), 0);
    EXPECT_EQ(text[withZerosLength], 0) << "a BSTR is terminated after its stored length";
    SysFreeString(text);
}

TEST(BstrTest, NullSourceGivesZeroedStringOfThatLength)
{
    BSTR text = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    // Four units are compared: the three requested zeros and the terminator after them.
    EXPECT_EQ(std::u16string(text, 4), std::u16string(4, u'\0'));
    SysFreeString(text);
}

TEST(BstrTest, NullStringsAreEmptyAndFreeable)
{
    // A null BSTR counts as empty with length 0 and may be freed, while an empty literal still
    // gets an allocation.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

TEST(BstrTTest, CopyOfBstrKeepsEmbeddedZeros)
{
    BSTR text = SysAllocStringLen(withZeros, withZerosLength);
    // The second argument asks for a copy, so freeing the source on the next line leaves the copy
    // valid.
    const _bstr_t copied(text, true);
    SysFreeString(text);
    EXPECT_EQ(copied.length(), withZerosLength);
    const OLECHAR *held = copied;
    EXPECT_EQ(std::u16string(held, copied.length()), std::u16string(withZeros, withZerosLength));

    // copy() hands out a new allocation of the full six units that the caller must free.
    BSTR again = copied.copy();
    EXPECT_EQ(SysStringLen(again), withZerosLength);
    EXPECT_EQ(std::memcmp(again, withZeros, sizeof withZeros), 0);
    SysFreeString(again);
}

TEST(BstrTTest, PlainUtf16ConstructorStopsAtTheFirstZero)
{
    // From a bare pointer the length is found by scanning for the first zero, so only 'a' counts.
    const _bstr_t text(static_cast<const OLECHAR *>(withZeros));
    EXPECT_EQ(text.length(), 1u);
}

struct ConversionCase
{
    const char *utf8;
    const wchar_t *wide;
    std::u16string utf16;
};

class BstrTConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(BstrTConversionTest, AllThreeEncodingsAgree)
{
    const ConversionCase &testCase = GetParam();
    // Each case is built from each of the three encodings, and every result must report the UTF-16
    // length and convert back to the other two. Example: the tool emoji takes a surrogate pair, so
    // the fourth case has length 7.
    for (const _bstr_t &text :
         {_bstr_t(testCase.utf8), _bstr_t(testCase.wide), _bstr_t(testCase.utf16.c_str())}) {
        EXPECT_EQ(text.length(), testCase.utf16.size());
        EXPECT_EQ(std::u16string(static_cast<const OLECHAR *>(text), text.length()),
                  testCase.utf16);
        EXPECT_STREQ(static_cast<const char *>(text), testCase.utf8);
        EXPECT_STREQ(static_cast<const wchar_t *>(text), testCase.wide);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BstrTConversionTest,
    ::testing::Values(ConversionCase{"", L"", u""}, ConversionCase{"ru_RU", L"ru_RU", u"ru_RU"},
                      ConversionCase{"Смета №5", L"Смета №5", u"Смета №5"},
                      ConversionCase{"pipe \xF0\x9F\x94\xA7", L"pipe 🔧", u"pipe 🔧"},
                      // Characters that look like byte-order marks stay characters.
                      ConversionCase{"\xEF\xBB\xBFx", L"\uFEFFx", u"\uFEFFx"},
                      ConversionCase{"\xEF\xBF\xBE\xEF\xBF\xBF x", L"\uFFFE\uFFFF x",
                                     u"\uFFFE\uFFFF x"}));

TEST(BstrTTest, MalformedUtf8BecomesReplacementCharacters)
{
    // The lone lead byte before '(' and the byte that never starts a sequence each become one
    // U+FFFD, while '(' and 'b' survive.
    const _bstr_t text("a\xC3(b\xFF");
    EXPECT_EQ(std::u16string(static_cast<const OLECHAR *>(text), text.length()),
              u"a\uFFFD(b\uFFFD");
}

TEST(BstrTTest, NullStringConvertsToNullAndEqualsEmpty)
{
    // A default-constructed wrapper holds no string: every conversion is null, yet it compares
    // equal to an empty one.
    const _bstr_t null;
    EXPECT_EQ(static_cast<const char *>(null), nullptr);
    EXPECT_EQ(static_cast<const wchar_t *>(null), nullptr);
    EXPECT_EQ(static_cast<const OLECHAR *>(null), nullptr);
    EXPECT_TRUE(!null);
    EXPECT_EQ(null.length(), 0u);
    EXPECT_EQ(null, _bstr_t(""));
    EXPECT_EQ(null.copy(), nullptr);
}

TEST(BstrTTest, CopiesShareTheStringUntilOneIsReassigned)
{
    _bstr_t first("shared");
    const _bstr_t second = first;
    // Equal pointers show that copying shares one buffer; the reassignment gives only first a new
    // string.
    EXPECT_EQ(static_cast<const OLECHAR *>(first), static_cast<const OLECHAR *>(second));
    first = "changed";
    EXPECT_STREQ(static_cast<const char *>(second), "shared");
    EXPECT_STREQ(static_cast<const char *>(first), "changed");
}

TEST(BstrTTest, ConcatenationKeepsBothLengths)
{
    // false hands the allocation over without copying; the '!' at index 6 shows the zeros survive
    // concatenation.
    const _bstr_t zeros(SysAllocStringLen(withZeros, withZerosLength), false);
    const _bstr_t joined = zeros + _bstr_t("!");
    EXPECT_EQ(joined.length(), withZerosLength + 1);
    EXPECT_EQ(static_cast<const OLECHAR *>(joined)[withZerosLength], u'!');

    _bstr_t text("a");
    text += _bstr_t("b");
    EXPECT_EQ(text, _bstr_t("ab"));
    EXPECT_EQ("x" + _bstr_t("y"), _bstr_t("xy"));
    EXPECT_NE(_bstr_t("a"), _bstr_t("b"));
}

TEST(BstrTTest, AttachDetachAndAddressTransferOwnership)
{
    _bstr_t text;
    // Attach takes over the allocation; Detach hands it back, empties the wrapper and leaves
    // freeing to the caller.
    text.Attach(SysAllocString(u"attached"));
    EXPECT_EQ(text, _bstr_t("attached"));

    BSTR detached = text.Detach();
    EXPECT_TRUE(!text);
    EXPECT_EQ(SysStringLen(detached), 8u);
    SysFreeString(detached);

    _bstr_t filled("old");
    *filled.GetAddress() = SysAllocString(u"new");
    EXPECT_STREQ(static_cast<const char *>(filled), "new");
}

TEST(BstrTTest, DetachOfSharedStringLeavesTheOtherCopyIntact)
{
    _bstr_t first("shared");
    const _bstr_t second = first;
    BSTR detached = first.Detach();
    EXPECT_EQ(std::u16string(detached), u"shared");
    // Because the string was shared, Detach gave a buffer of its own, different from the one
    // second still reads.
    EXPECT_NE(detached, static_cast<const OLECHAR *>(second));
    EXPECT_STREQ(static_cast<const char *>(second), "shared");
    SysFreeString(detached);
}

TEST(BstrTTest, GetBstrIsTheHeldStringItself)
{
    _bstr_t text("held");
    EXPECT_EQ(text.GetBSTR(), static_cast<const OLECHAR *>(text));
    // copy(false) returns the held pointer without allocating.
    EXPECT_EQ(text.copy(false), text.GetBSTR());
}

TEST(BstrTTest, SharedCopiesConvertSafelyFromManyThreads)
{
    const _bstr_t shared("Перекрытие P-1");
    std::vector<std::thread> threads;
    std::vector<int> mismatches(8, 0);
    // Eight threads each copy and convert 200 times, each counting into its own slot so no counter
    // is shared.
    for (int &threadMismatches : mismatches) {
        threads.emplace_back([&shared, &threadMismatches] {
            for (int i = 0; i < 200; ++i) {
                const _bstr_t copy = shared;
                if (std::string(static_cast<const char *>(copy)) != "Перекрытие P-1" ||
                    std::wstring(static_cast<const wchar_t *>(copy)) != L"Перекрытие P-1")
                    ++threadMismatches;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

} // namespace
