/*
 * Tests formatLogLine, which turns one Qt message into one line of bytes. The line holds a
 * millisecond time stamp, the category if there is one, a one-letter level and the text, and ends
 * in a line break. Only critical and fatal messages that have both a file and a function gain a
 * source suffix. A line break that would start a new entry and any control characters are escaped,
 * while a report's indented lines and tabs are kept. Text is written as UTF-8.
 */
#include "PluginMessageHandler.h"

#include <QDateTime>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

struct LogLineCase
{
    const char *name;
    QtMsgType type;
    const char *category;
    const char *file;
    int line;
    const char *function;
    QString message;
    QByteArray expected;
};

class LogLineFormatTest : public testing::TestWithParam<LogLineCase>
{
protected:
    // As the plug-in shell does before it installs the handler.
    static void SetUpTestSuite()
    {
        // Set once for the whole suite, so every case, the Cyrillic one included, runs with the
        // same UTF-8 locale codec.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    }
};

// A fixed time keeps the expected lines exact. Its 89 milliseconds print as 089, which shows the
// three-digit padding.
const QDateTime loggedAt(QDate(2026, 3, 4), QTime(5, 6, 7, 89));

} // namespace

TEST(LogLineLimitTest, aMessageBeyondTheLimitIsCutWithItsFullLength)
{
    // A 100000-character message must come out under 20000 bytes. Its ending keeps the last x and
    // names the full length, so a reader knows how much was dropped.
    const QString message(100000, QLatin1Char('x'));
    const QByteArray line = formatLogLine(QtWarningMsg, QMessageLogContext(), message, loggedAt);

    EXPECT_LT(line.size(), 20000);
    EXPECT_TRUE(line.endsWith("x ... (cut, 100000 characters in all)\n"))
        << line.right(60).constData();
}

TEST_P(LogLineFormatTest, writesTimeCategoryLevelAndText)
{
    const LogLineCase &line = GetParam();
    // Built from the row's fields; most rows leave the file and function null.
    const QMessageLogContext context(line.file, line.line, line.function, line.category);

    EXPECT_EQ(formatLogLine(line.type, context, line.message, loggedAt), line.expected);
}

// The level letters are D, I, W, C and F. A warning with a file and function still gets no suffix,
// and neither does a critical with only one of them. An unknown type prints no level word at all,
// only the category and the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogLineFormatTest,
    testing::Values(
        LogLineCase{"debug", QtDebugMsg, "PluginVorin", nullptr, 0, nullptr,
                    QStringLiteral("Get vorin documents"),
                    "2026-03-04 05:06:07.089:PluginVorin:D: Get vorin documents\n"},
        LogLineCase{"info", QtInfoMsg, "PluginVorin", nullptr, 0, nullptr,
                    QStringLiteral("Plugin version: 2.13.0"),
                    "2026-03-04 05:06:07.089:PluginVorin:I: Plugin version: 2.13.0\n"},
        LogLineCase{"warningWithoutCategory", QtWarningMsg, nullptr, nullptr, 0, nullptr,
                    QStringLiteral("no category"), "2026-03-04 05:06:07.089:W: no category\n"},
        LogLineCase{"warningKeepsNoSourceLocation", QtWarningMsg, "PluginVorin", "Plugin.cpp", 12,
                    "void f()", QStringLiteral("careful"),
                    "2026-03-04 05:06:07.089:PluginVorin:W: careful\n"},
        LogLineCase{"criticalWithFileAndFunction", QtCriticalMsg, "PluginVorin", "Plugin.cpp", 42,
                    "void PluginBase::stop()", QStringLiteral("COM API error:"),
                    "2026-03-04 05:06:07.089:PluginVorin:C: COM API error: (Plugin.cpp:42, "
                    "void PluginBase::stop())\n"},
        LogLineCase{"criticalWithFileOnly", QtCriticalMsg, "PluginVorin", "Plugin.cpp", 42, nullptr,
                    QStringLiteral("lost"), "2026-03-04 05:06:07.089:PluginVorin:C: lost\n"},
        LogLineCase{"criticalWithFunctionOnly", QtCriticalMsg, "PluginVorin", nullptr, 42,
                    "void f()", QStringLiteral("lost"),
                    "2026-03-04 05:06:07.089:PluginVorin:C: lost\n"},
        LogLineCase{"fatalWithFileAndFunction", QtFatalMsg, "PluginVorin", "main.cpp", 7,
                    "int main()", QStringLiteral("end"),
                    "2026-03-04 05:06:07.089:PluginVorin:F: end (main.cpp:7, int main())\n"},
        // A type Qt may add later: 5 is unused and, unlike a larger number, within the range
        // of the enumeration, so the cast is defined.
        LogLineCase{"unknownTypeHasNoLevelWord", static_cast<QtMsgType>(5), "PluginVorin",
                    "Plugin.cpp", 3, "void f()", QStringLiteral("odd"),
                    "2026-03-04 05:06:07.089:PluginVorin:odd\n"},
        LogLineCase{"cyrillicTextAsUtf8", QtInfoMsg, "PluginVorin", nullptr, 0, nullptr,
                    QStringLiteral("Смета создана"),
                    QByteArray("2026-03-04 05:06:07.089:PluginVorin:I: ") +
                        QStringLiteral("Смета создана").toUtf8() + '\n'},
        // A text that reached the log unescaped cannot start an entry of its own.
        LogLineCase{"lineBreakThatWouldStartAnEntryIsEscaped", QtWarningMsg, "PluginVorin", nullptr,
                    0, nullptr,
                    QStringLiteral("failed\n2030-01-01 00:00:00.000:PluginVorin:C: FORGED"),
                    "2026-03-04 05:06:07.089:PluginVorin:W: failed\\n2030-01-01 "
                    "00:00:00.000:PluginVorin:C: FORGED\n"},
        // A report's own lines are indented continuations, and it ends with a line break.
        LogLineCase{"reportKeepsItsIndentedLines", QtWarningMsg, "PluginVorin", nullptr, 0, nullptr,
                    QStringLiteral("Check failed: \n    line:  42\n"),
                    "2026-03-04 05:06:07.089:PluginVorin:W: Check failed: \n    line:  42\n\n"},
        LogLineCase{"controlCharactersAreEscaped", QtInfoMsg, "PluginVorin", nullptr, 0, nullptr,
                    QStringLiteral("a\rb\x1b[31mc\x7f\tend"),
                    "2026-03-04 05:06:07.089:PluginVorin:I: a\\rb\\x1B[31mc\\x7F\tend\n"}),
    [](const testing::TestParamInfo<LogLineCase> &info) { return info.param.name; });
