/*
 * Checks LogText's two outputs. oneLine escapes line breaks, control characters and Unicode
 * separators so a text stays on one log line, for both QString and UTF-8 std::string input.
 * bounded keeps line breaks but cuts a long text once. A long input is cut to at most 4096 units,
 * with a note giving the full length: characters for QString, bytes for std::string.
 */
#include "LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase
{
    const char *name;
    QString text;
    QString line;
};

class LogTextLineTest : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(LogTextLineTest, escapesWhatWouldBreakTheLineOrActOnATerminal)
{
    // Each case runs through both overloads, and the std::string one is fed the UTF-8 encoding of
    // the text.
    EXPECT_EQ(LogText::oneLine(GetParam().text), GetParam().line);
    EXPECT_EQ(QString::fromStdString(LogText::oneLine(GetParam().text.toStdString())),
              GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LogTextLineTest,
    testing::Values(
        EscapeCase{"plain", QStringLiteral("Нет доступа к базе \"main\""),
                   QStringLiteral("Нет доступа к базе \"main\"")},
        EscapeCase{"lineBreaks", QStringLiteral("a\nb\r\nc"), QStringLiteral("a\\nb\\r\\nc")},
        EscapeCase{"tab", QStringLiteral("a\tb"), QStringLiteral("a\\tb")},
        EscapeCase{"terminalEscape", QStringLiteral("\x1b[2J"), QStringLiteral("\\x1B[2J")},
        EscapeCase{"deleteAndNextLine", QString::fromUtf16(u"\u007f\u0085"),
                   QStringLiteral("\\x7F\\x85")},
        EscapeCase{"lineAndParagraphSeparators", QString::fromUtf16(u"a\u2028b\u2029"),
                   QStringLiteral("a\\u2028b\\u2029")},
        EscapeCase{"zero", QString(QChar(0)), QStringLiteral("\\x00")}),
    [](const testing::TestParamInfo<EscapeCase> &info) { return info.param.name; });

TEST(LogTextBoundTest, aLongTextKeepsItsHeadAndSaysItsFullLength)
{
    // The 6 letters and the line break make 7 characters, plus 100000 'z', which gives the 100007
    // reported. The head keeps the break escaped.
    const QString text = QStringLiteral("Ошибка\n") + QString(100000, QLatin1Char('z'));
    const QString line = LogText::oneLine(text);

    EXPECT_LE(line.size(), 4096);
    EXPECT_TRUE(line.startsWith(QStringLiteral("Ошибка\\nzzz")));
    EXPECT_TRUE(line.endsWith(QStringLiteral("z ... (cut, 100007 characters in all)")))
        << qPrintable(line.right(50));
}

TEST(LogTextBoundTest, aLongUtf8TextIsCutBetweenCharacters)
{
    std::string text;
    // Each "ж" is two UTF-8 bytes, so 5000 of them give the 10000 bytes reported, and a cut at an
    // odd byte would split one.
    for (int i = 0; i < 5000; ++i)
        text += "ж";
    const std::string line = LogText::oneLine(text);

    EXPECT_LE(line.size(), 4096u);
    EXPECT_FALSE(QString::fromStdString(line).contains(QChar::ReplacementCharacter));
    EXPECT_NE(line.find("ж ... (cut, 10000 bytes in all)"), std::string::npos);
}

TEST(LogTextBoundTest, aMessageBoxTextKeepsItsLinesAndIsCutOnce)
{
    const QString text = QStringLiteral("first\nsecond\n") + QString(10000, QLatin1Char('y'));
    const QString shown = LogText::bounded(text);

    EXPECT_TRUE(shown.startsWith(QStringLiteral("first\nsecond\nyyy")));
    EXPECT_LE(shown.size(), 4096);
    // Applying bounded to its own output changes nothing, so a text that was cut once is not cut
    // again.
    EXPECT_EQ(LogText::bounded(shown), shown);
    EXPECT_EQ(LogText::bounded(QStringLiteral("short\ntext")), QStringLiteral("short\ntext"));
}

} // namespace
