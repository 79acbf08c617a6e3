/*
 * Tests reading and writing the load-assigned-standards policy in the plug-in's ini file, which
 * lives under the generic data folder. IniFileTest points XDG_DATA_HOME at a fresh temporary
 * folder for each test. Its helpers write and read raw bytes, so every check sees exactly what the
 * code under test left on disk. Reading takes the current policy and hands it back unless the file
 * sets off or visible. Writing is expected to change only the policy's line and keep the mark,
 * encoding, line ends and other keys. Parameterized tables cover the words and the file shapes,
 * and a last test puts a FIFO where the file belongs.
 */
#include "LoadAssignedStandardsPolicy.h"

#include <FifoWatchdog.h>
#include <LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Points the user's generic data folder at a fresh temporary folder for each test.
class IniFileTest : public testing::Test
{
protected:
    // Runs before each test. The variable must be set before the code under test asks for its data
    // folder, so no test touches the user's real settings. A temporary folder that could not be
    // made stops the test here.
    void SetUp() override
    {
        ASSERT_TRUE(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    // Built by hand instead of from pluginIniFilePath, so the first test can compare the two and
    // catch a changed folder or file name.
    QString expectedIniPath() const
    {
        return m_dataHome.path() +
               QStringLiteral("/Tolvo Software/Tolvo Architecture/TolvoPluginVorinSettings.ini");
    }

    // The folder does not exist in a fresh data home, so it is made first. Bytes are written as
    // given, which lets tests plant byte-order marks, UTF-16 or CRLF exactly. A failed ASSERT here
    // returns only from this helper, not from the calling test.
    void writeIni(const QByteArray &content) const
    {
        const QFileInfo info(expectedIniPath());
        ASSERT_TRUE(QDir().mkpath(info.path()));
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A missing file reads as an empty array, the same as an empty file. Tests that must tell the
    // two apart use QFileInfo::exists.
    QByteArray readIni() const
    {
        QFile file(expectedIniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Owned by the fixture, so the folder and all files written into it go away when each test
    // ends.
    QTemporaryDir m_dataHome;
};

// One row of the read table: the ini bytes, the policy passed in as the current one, and what
// reading must return. The name becomes the test's suffix.
struct PolicyCase
{
    const char *name;
    QByteArray iniContent;
    LoadAssignedStandardsPolicy current;
    LoadAssignedStandardsPolicy expected;
};

class PolicyReadTest
    : public IniFileTest
    , public testing::WithParamInterface<PolicyCase>
{
};

// Short aliases that keep each table row on one line.
constexpr auto on = LoadAssignedStandardsPolicy::On;
constexpr auto off = LoadAssignedStandardsPolicy::Off;
constexpr auto visible = LoadAssignedStandardsPolicy::Visible;

} // namespace

TEST_F(IniFileTest, fileLiesUnderTheGenericDataFolder)
{
    EXPECT_EQ(pluginIniFilePath(), expectedIniPath());
}

// Two different current policies are passed, so a fixed default would fail one of them. With no
// file, reading returns whatever it was given.
TEST_F(IniFileTest, missingFileKeepsThePolicy)
{
    EXPECT_EQ(readLoadAssignedStandardsPolicy(on), on);
    EXPECT_EQ(readLoadAssignedStandardsPolicy(visible), visible);
    EXPECT_FALSE(QFileInfo::exists(expectedIniPath())) << "reading must not create the file";
}

// Each case writes only its own bytes, so the file holds nothing but that line or group.
TEST_P(PolicyReadTest, wordsOffAndVisibleInAnyCaseSetThePolicy)
{
    const PolicyCase &policyCase = GetParam();
    writeIni(policyCase.iniContent);
    EXPECT_EQ(readLoadAssignedStandardsPolicy(policyCase.current), policyCase.expected);
}

// The rows fix the reading rule. Off and visible in any letter case replace the current policy.
// On, an empty value, an unknown word, a value with extra text, another key, or the key inside a
// group other than General keep the current one. So onKeepsEvenOff starts from off, reads on, and
// still returns off.
INSTANTIATE_TEST_SUITE_P(
    Words, PolicyReadTest,
    testing::Values(
        PolicyCase{"upperOff", "load_assigned_standards_policy=OFF\n", on, off},
        PolicyCase{"lowerOff", "load_assigned_standards_policy=off\n", visible, off},
        PolicyCase{"visible", "load_assigned_standards_policy=visible\n", on, visible},
        PolicyCase{"mixedVisible", "load_assigned_standards_policy=ViSiBle\n", off, visible},
        PolicyCase{"onKeepsIt", "load_assigned_standards_policy=On\n", on, on},
        PolicyCase{"onKeepsEvenOff", "load_assigned_standards_policy=on\n", off, off},
        PolicyCase{"empty", "load_assigned_standards_policy=\n", on, on},
        PolicyCase{"unknownWord", "load_assigned_standards_policy=yes\n", on, on},
        PolicyCase{"offWithBlanks", "load_assigned_standards_policy= off x\n", on, on},
        PolicyCase{"missingKey", "other_key=off\n", on, on},
        PolicyCase{"keyInAGroup", "[General2]\nload_assigned_standards_policy=off\n", on, on}),
    [](const testing::TestParamInfo<PolicyCase> &info) { return info.param.name; });

// The same file is written three times. The first pass starts with no folder and checks that it is
// created; the later passes check that the old word is replaced. Each word is read back with on as
// the fallback.
TEST_F(IniFileTest, writingCreatesTheFolderAndStoresTheWord)
{
    const std::pair<LoadAssignedStandardsPolicy, QByteArray> words[] = {
        {off, "off"}, {visible, "visible"}, {on, "on"}};
    for (const auto &[policy, word] : words) {
        writeLoadAssignedStandardsPolicy(policy);
        EXPECT_TRUE(readIni().contains("load_assigned_standards_policy=" + word + "\n"))
            << readIni().constData();
        EXPECT_EQ(readLoadAssignedStandardsPolicy(on), policy);
    }
}

// A General group that already holds other keys and visible must keep window_width. Reading back
// with fallback on must return the new off.
TEST_F(IniFileTest, writingKeepsOtherKeys)
{
    writeIni("[General]\nwindow_width=800\nload_assigned_standards_policy=visible\n");
    writeLoadAssignedStandardsPolicy(off);
    const QByteArray content = readIni();
    EXPECT_TRUE(content.contains("window_width=800")) << content.constData();
    EXPECT_EQ(readLoadAssignedStandardsPolicy(on), off);
}

namespace {

// The text in UTF-16 of the given byte order, behind its byte-order mark.
QByteArray utf16(const QString &text, const char *codecName, const QByteArray &mark)
{
    // IgnoreHeader stops the codec from emitting a byte-order mark of its own. The mark passed in
    // is then the only one, placed first, followed by code units in the codec's byte order.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return mark +
           QTextCodec::codecForName(codecName)->fromUnicode(text.constData(), text.size(), &state);
}

// A file the user's editor saved: a byte-order mark, UTF-16, Windows line ends; its content
// with the policy's word given.
struct SavedIniCase
{
    const char *name;
    // Builds the file for a given word. The same shape can then be produced both before a write
    // and as the expected result after it.
    std::function<QByteArray(const char *word)> content;
    // The policy the first content sets, which is also the word put into it: off or visible.
    LoadAssignedStandardsPolicy stored;
};

// Built at run time because the UTF-16 rows need a codec call. The UTF-8 rows with a mark put the
// key either before any group line or right after [General].
std::vector<SavedIniCase> savedIniCases()
{
    // The CRLF text of a General group holding window_width and the policy, with the word put in
    // place of %1. The words are plain ASCII, so QLatin1String is enough.
    const auto lines = [](const char *word) {
        return QStringLiteral(
                   "[General]\r\nwindow_width=800\r\nload_assigned_standards_policy=%1\r\n")
            .arg(QLatin1String(word));
    };
    return {
        {"utf8Bom",
         [](const char *word) {
             // The key follows the mark directly, with no group line before it.
             return "\xEF\xBB\xBFload_assigned_standards_policy=" + QByteArray(word) +
                    "\nwindow_width=800\n";
         },
         off},
        {"utf8BomSection",
         [](const char *word) {
             return "\xEF\xBB\xBF[General]\nload_assigned_standards_policy=" + QByteArray(word) +
                    "\nwindow_width=800\n";
         },
         visible},
        {"crlf", [lines](const char *word) { return lines(word).toUtf8(); }, off},
        {"utf8BomCrlf", [lines](const char *word) { return "\xEF\xBB\xBF" + lines(word).toUtf8(); },
         off},
        {"utf16LittleEndian",
         [lines](const char *word) {
             return utf16(lines(word), "UTF-16LE", QByteArray("\xFF\xFE", 2));
         },
         off},
        {"utf16BigEndian",
         [lines](const char *word) {
             return utf16(lines(word), "UTF-16BE", QByteArray("\xFE\xFF", 2));
         },
         off},
    };
}

} // namespace

// Each file is read with its setting, and writing changes the policy's word alone: the mark,
// the encoding, the line ends and the other keys stay.
TEST_F(IniFileTest, filesSavedWithAByteOrderMarkInUtf16OrWithCrlfKeepTheirSetting)
{
    for (const SavedIniCase &saved : savedIniCases()) {
        SCOPED_TRACE(saved.name);
        // The stored word goes into the first content. The expected file after writing visible
        // comes from the same builder, so the two differ only in the word.
        const QByteArray content = saved.content(saved.stored == off ? "off" : "visible");
        writeIni(content);
        EXPECT_EQ(readLoadAssignedStandardsPolicy(on), saved.stored);
        // Reading leaves the user's file as it is.
        EXPECT_EQ(readIni(), content);

        // Comparing against the builder's visible output checks byte for byte that the mark,
        // encoding, line ends and window_width all stay.
        writeLoadAssignedStandardsPolicy(visible);
        EXPECT_EQ(readIni(), saved.content("visible"));
        EXPECT_EQ(readLoadAssignedStandardsPolicy(on), visible);
        // Removed so that each saved shape starts without a file from the case before.
        QFile::remove(expectedIniPath());
    }
}

namespace {

// An ini file as other programs left it, and the same file once the policy "off" is written.
struct WrittenIniCase
{
    const char *name;
    QByteArray before;
    QByteArray after;
};

// gtest calls this to print a failing parameter. Printing only the name keeps raw bytes, which may
// not be UTF-8 or may be UTF-16, out of the output.
void PrintTo(const WrittenIniCase &written, std::ostream *out)
{
    *out << written.name;
}

class PolicyWriteTest
    : public IniFileTest
    , public testing::WithParamInterface<WrittenIniCase>
{
};

} // namespace

// Writing off over each file must produce exactly the after bytes, and reading must then find off.
TEST_P(PolicyWriteTest, writingChangesOnlyThePolicysLine)
{
    writeIni(GetParam().before);

    writeLoadAssignedStandardsPolicy(off);

    const QByteArray written = readIni();
    // Shown in hex on failure because several inputs are not valid UTF-8.
    EXPECT_EQ(written, GetParam().after) << written.toHex(' ').constData();
    EXPECT_EQ(readLoadAssignedStandardsPolicy(on), off);
}

// The rows fix where a missing key goes. It goes right after a [General] or [general] header when
// there is one, before every group when only other groups exist, and into a new General group for
// an empty file. A file without a final line end gets a break before the new line and no break
// after it. Spaces before the equals sign stay, and the old value's trailing blanks go. The line
// ends and any bytes that are not UTF-8 pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, PolicyWriteTest,
    testing::Values(
        // Keys saved in an 8-bit code page are no UTF-8 and stay as they are.
        WrittenIniCase{"latin1KeysBeside",
                       "[General]\r\nother=caf\xE9\r\nload_assigned_standards_policy=on\r\n"
                       "last=\xFC\xFF\r\n",
                       "[General]\r\nother=caf\xE9\r\nload_assigned_standards_policy=off\r\n"
                       "last=\xFC\xFF\r\n"},
        WrittenIniCase{"latin1KeysWithoutThePolicy", "[General]\nother=caf\xE9\n",
                       "[General]\nload_assigned_standards_policy=off\nother=caf\xE9\n"},
        WrittenIniCase{"generalWithoutALineEnd", "[General]",
                       "[General]\nload_assigned_standards_policy=off"},
        WrittenIniCase{"spacesAroundTheEqualsSign",
                       "load_assigned_standards_policy = visible  \nx=1",
                       "load_assigned_standards_policy = off\nx=1"},
        WrittenIniCase{"lowerCaseGeneral", "[general]\nload_assigned_standards_policy=on\n",
                       "[general]\nload_assigned_standards_policy=off\n"},
        // The same key in another group is not the policy; the policy goes before every group.
        WrittenIniCase{"otherGroupsOnly",
                       "; \xE9t\xE9\n[Window]\nload_assigned_standards_policy=on\nwidth=800\n",
                       "load_assigned_standards_policy=off\n; \xE9t\xE9\n[Window]\n"
                       "load_assigned_standards_policy=on\nwidth=800\n"},
        WrittenIniCase{"emptyFile", "", "[General]\nload_assigned_standards_policy=off\n"},
        WrittenIniCase{"utf16WithoutThePolicy",
                       utf16(QStringLiteral("[General]\r\nother=1\r\n"), "UTF-16LE",
                             QByteArray("\xFF\xFE", 2)),
                       utf16(QStringLiteral("[General]\r\nload_assigned_standards_policy=off\r\n"
                                            "other=1\r\n"),
                             "UTF-16LE", QByteArray("\xFF\xFE", 2))},
        WrittenIniCase{"alreadyOff", "[General]\nload_assigned_standards_policy=off\n\xE9\n",
                       "[General]\nload_assigned_standards_policy=off\n\xE9\n"}),
    [](const testing::TestParamInfo<WrittenIniCase> &info) { return info.param.name; });

// A FIFO or a device in the ini file's place would hold the host's GUI thread in the open
// (a FIFO waits for a writer) and take whatever is written to it: it is never opened.
TEST_F(IniFileTest, aFifoInPlaceOfTheFileIsIgnoredWithAWarning)
{
    // The FIFO is made in the ini file's place, so its folder must exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(expectedIniPath()).path()));
    const FifoWatchdog fifo(expectedIniPath().toStdString());
    ASSERT_TRUE(fifo.created());
    const LogCapture log;

    // Starts as on, so the check below shows that reading returned its visible fallback and did
    // not just leave the variable untouched.
    LoadAssignedStandardsPolicy read = on;
    // runsWithoutWaiting must report true for both calls, so neither the read nor the write may
    // wait on the FIFO.
    EXPECT_TRUE(fifo.runsWithoutWaiting([&] { read = readLoadAssignedStandardsPolicy(visible); }));
    EXPECT_EQ(read, visible);
    EXPECT_TRUE(fifo.runsWithoutWaiting([] { writeLoadAssignedStandardsPolicy(off); }));

    // The write must not replace the FIFO with a regular file either.
    EXPECT_TRUE(fifo.stillAFifo());
    const QString warning =
        QStringLiteral("The settings file is not a regular file and is ignored: ") +
        expectedIniPath();
    // One warning for each call in order, the read's and then the write's, each naming the full
    // path.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList({warning, warning}));
}
