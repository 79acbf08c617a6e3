/*
 * Tests the conversions between host strings and QString. toQString uses a BSTR's stored length,
 * toQStringUpToZero and wideToQString stop at the first zero, and toBstr keeps every character
 * together with its length. Characters that look like byte-order marks are kept in every
 * direction. The last test checks how QDebug writes a std::string.
 */
#include "HostStrings.h"

#include <gtest/gtest.h>

#include <string>

TEST(HostStringsTest, toQStringKeepsEmbeddedZerosAndGivesEmptyForNull)
{
    const OLECHAR characters[] = {u'a', 0, u'б', 0};
    // The BSTR is allocated with its two embedded zeros counted in its length of 4. It is freed
    // before the checks, so the converted text must not depend on it.
    const BSTR text = SysAllocStringLen(characters, 4);
    const QString converted = toQString(text);
    SysFreeString(text);

    EXPECT_EQ(converted.size(), 4);
    EXPECT_EQ(converted, QString(reinterpret_cast<const QChar *>(characters), 4));
    // A null BSTR gives an empty text.
    EXPECT_TRUE(toQString(nullptr).isEmpty());
}

// A leading U+FEFF or U+FFFE is a character of the host's text, never a byte-order mark: every
// conversion keeps the text unit for unit, in both directions.
TEST(HostStringsTest, everyConversionKeepsCharactersThatLookLikeByteOrderMarks)
{
    const std::u16string texts[] = {u"\uFFFE\uFFFF Стена", u"\uFEFF Стена", u"Стена \uFFFE",
                                    u"\uFEFF", u"\uFFFE"};
    for (const std::u16string &text : texts) {
        const QString expected(reinterpret_cast<const QChar *>(text.data()), int(text.size()));
        SCOPED_TRACE(expected.toStdString());
        const BSTR host = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        EXPECT_EQ(toQString(host), expected);
        EXPECT_EQ(toQStringUpToZero(host), expected);
        SysFreeString(host);
        // The wide copy is built unit by unit, so wideToQString sees the same characters.
        const std::wstring wide(text.begin(), text.end());
        EXPECT_EQ(wideToQString(wide.c_str()), expected);
        const _bstr_t back = toBstr(expected);
        // The text coming back is read using the BSTR's own length, so nothing past a zero could
        // hide a difference.
        EXPECT_EQ(std::u16string(static_cast<const OLECHAR *>(back), back.length()), text);
    }
}

TEST(HostStringsTest, upToZeroAndWideTextsEndAtTheFirstZero)
{
    const OLECHAR characters[] = {u'a', u'б', 0, u'c', 0};
    EXPECT_EQ(toQStringUpToZero(characters), QStringLiteral("aб"));
    // Null input gives a null QString, not just an empty one.
    EXPECT_TRUE(toQStringUpToZero(nullptr).isNull());
    // A wide character holds a whole code point here, so 0x1F527 becomes one surrogate pair in the
    // QString.
    const wchar_t wide[] = {L'a', 0x1F527, 0, L'c', 0};
    EXPECT_EQ(wideToQString(wide), QStringLiteral("a🔧"));
    const wchar_t noCharacters[] = {0xD800, 0x110000, L'x', 0};
    // A lone surrogate and a value above the Unicode range each become U+FFFD.
    EXPECT_EQ(wideToQString(noCharacters), QStringLiteral("\uFFFD\uFFFDx"));
    EXPECT_TRUE(wideToQString(nullptr).isNull());
}

TEST(HostStringsTest, toBstrCopiesAllCharactersWithTheirLength)
{
    const QString text = QStringLiteral("Ошибка") + QChar(0) + QStringLiteral("x");
    _bstr_t converted = toBstr(text);

    // Six Cyrillic letters, the zero and "x" make 8 units.
    ASSERT_EQ(SysStringLen(converted.GetBSTR()), 8u);
    EXPECT_EQ(toQString(converted.GetBSTR()), text);
    // A null QString comes back as an empty text.
    EXPECT_EQ(toQString(toBstr(QString()).GetBSTR()), QString());
}

TEST(HostStringsTest, debugStreamWritesAStdStringWithoutQuotes)
{
    QString written;
    QDebug(&written) << std::string("PluginVorin") << "started.";
    // The std::string is written without quotes, and QDebug adds a space after each item,
    // including the last.
    EXPECT_EQ(written, QStringLiteral("PluginVorin started. "));
}
