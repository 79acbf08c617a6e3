#include "LoadAssignedStandardsPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// Points the user's generic data folder at a fresh temporary folder for each test.
class IniFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    QString expectedIniPath() const
    {
        return m_dataHome.path() +
               QStringLiteral("/Tolvo Software/Tolvo Architecture/TolvoPluginVorinSettings.ini");
    }

    void writeIni(const QByteArray &content) const
    {
        const QFileInfo info(expectedIniPath());
        ASSERT_TRUE(QDir().mkpath(info.path()));
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readIni() const
    {
        QFile file(expectedIniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dataHome;
};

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

constexpr auto on = LoadAssignedStandardsPolicy::On;
constexpr auto off = LoadAssignedStandardsPolicy::Off;
constexpr auto visible = LoadAssignedStandardsPolicy::Visible;

} // namespace

TEST_F(IniFileTest, fileLiesUnderTheGenericDataFolder)
{
    EXPECT_EQ(pluginIniFilePath(), expectedIniPath());
}

TEST_F(IniFileTest, missingFileKeepsThePolicy)
{
    EXPECT_EQ(readLoadAssignedStandardsPolicy(on), on);
    EXPECT_EQ(readLoadAssignedStandardsPolicy(visible), visible);
    EXPECT_FALSE(QFileInfo::exists(expectedIniPath())) << "reading must not create the file";
}

TEST_P(PolicyReadTest, wordsOffAndVisibleInAnyCaseSetThePolicy)
{
    const PolicyCase &policyCase = GetParam();
    writeIni(policyCase.iniContent);
    EXPECT_EQ(readLoadAssignedStandardsPolicy(policyCase.current), policyCase.expected);
}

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
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return mark +
           QTextCodec::codecForName(codecName)->fromUnicode(text.constData(), text.size(), &state);
}

// A file the user's editor saved: a byte-order mark, UTF-16, Windows line ends.
struct SavedIniCase
{
    const char *name;
    QByteArray content;
    LoadAssignedStandardsPolicy stored;
};

std::vector<SavedIniCase> savedIniCases()
{
    const QString lines = QStringLiteral("[General]\r\nwindow_width=800\r\n"
                                         "load_assigned_standards_policy=off\r\n");
    return {
        {"utf8Bom", "\xEF\xBB\xBFload_assigned_standards_policy=off\nwindow_width=800\n", off},
        {"utf8BomSection",
         "\xEF\xBB\xBF[General]\nload_assigned_standards_policy=visible\nwindow_width=800\n",
         visible},
        {"crlf", lines.toUtf8(), off},
        {"utf8BomCrlf", "\xEF\xBB\xBF" + lines.toUtf8(), off},
        {"utf16LittleEndian", utf16(lines, "UTF-16LE", QByteArray("\xFF\xFE", 2)), off},
        {"utf16BigEndian", utf16(lines, "UTF-16BE", QByteArray("\xFE\xFF", 2)), off},
    };
}

} // namespace

// Each file is read with its setting, and writing leaves it plain UTF-8 with the policy key
// once and the other keys kept.
TEST_F(IniFileTest, filesSavedWithAByteOrderMarkInUtf16OrWithCrlfKeepTheirSetting)
{
    for (const SavedIniCase &saved : savedIniCases()) {
        SCOPED_TRACE(saved.name);
        writeIni(saved.content);
        EXPECT_EQ(readLoadAssignedStandardsPolicy(on), saved.stored);
        // Reading leaves the user's file as it is.
        EXPECT_EQ(readIni(), saved.content);

        writeLoadAssignedStandardsPolicy(visible);
        const QByteArray written = readIni();
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF")) << written.constData();
        EXPECT_EQ(written.count("load_assigned_standards_policy"), 1) << written.constData();
        EXPECT_TRUE(written.contains("load_assigned_standards_policy=visible"))
            << written.constData();
        EXPECT_TRUE(written.contains("window_width=800")) << written.constData();
        EXPECT_EQ(readLoadAssignedStandardsPolicy(on), visible);
        QFile::remove(expectedIniPath());
    }
}
