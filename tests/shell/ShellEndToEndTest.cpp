#include "PluginLibrary.h"

#include <FifoWatchdog.h>

#include <StandInHost.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString pluginDir = QStringLiteral(VORIN_PLUGIN_DIR);
const QString pluginPath = pluginDir + QStringLiteral("/PluginVorin.kpx");
// The banner line of 85 asterisks; it is escaped wherever it is used as a pattern.
const QString stars(85, QLatin1Char('*'));

// One host for the process, as the plug-in finds the host application once per load.
Host::StandInHost &host()
{
    static Host::StandInHost standIn{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return standIn;
}

QString logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvo Software/TolvoPluginsLog.log");
}

// Returns nothing when the file cannot be opened, so a missing log reads as no lines; empty lines
// are dropped.
QStringList logLines()
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The texts of the log lines of the plug-in's category at one level, without time stamps.
QStringList logTexts(const QString &level)
{
    // Matches a millisecond timestamp, then ":PluginVorin:", the level and ": ", and captures the
    // rest of the line; lines of other categories or levels are skipped.
    const QRegularExpression line(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})"
                                                 R"(:PluginVorin:%1: (.*)$)")
                                      .arg(level));
    QStringList texts;
    for (const QString &text : logLines()) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            texts << match.captured(1);
    }
    return texts;
}

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

class ShellEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(logFilePath());
        host().faults().clear();
        host().clearMessageBoxes();
        host().setLocale(QStringLiteral("ru_RU"));
    }

    PluginLibrary library{pluginPath};
    // Exists but is empty, so a plug-in started from it finds no translation file.
    const QTemporaryDir emptyDir;
};

} // namespace

TEST_F(ShellEndToEndTest, initializeLogsTheStartBannerInTheLogFormat)
{
    ASSERT_TRUE(library.isLoaded());
    const auto plugin = library.createPlugin();
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->initialize(wide(pluginDir).c_str()));

    const QStringList lines = logLines();
    // The start banner has five lines, each checked in order against the common prefix and its own
    // pattern; the date line only needs a date-shaped start inside QDateTime(...).
    ASSERT_GE(lines.size(), 5);
    const QString prefix =
        QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}:PluginVorin:I: )");
    const QStringList expected{QRegularExpression::escape(stars),
                               QStringLiteral("Plugin PluginVorin started\\.$"),
                               QStringLiteral("Plugin version: 2\\.13\\.0-trunk-210$"),
                               QStringLiteral("Data/time: QDateTime\\(\\d{4}-\\d\\d-\\d\\d .+\\)$"),
                               QRegularExpression::escape(stars) + QLatin1Char('$')};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(QRegularExpression(prefix + expected[i]).match(lines[i]).hasMatch())
            << lines[i].toStdString();
    }
}

TEST_F(ShellEndToEndTest, stopLogsTheStopBannerAndDestructionDisconnectsFromTheHost)
{
    auto plugin = library.createPlugin();
    ASSERT_TRUE(plugin->initialize(wide(pluginDir).c_str()));
    // After initialize the plug-in holds exactly one application sink and one selection sink in
    // the host.
    EXPECT_EQ(host().applicationSinkCount(), 1u);
    EXPECT_EQ(host().selectionSinkCount(), 1u);

    plugin->stop();
    EXPECT_EQ(host().applicationSinkCount(), 0u);
    EXPECT_EQ(host().selectionSinkCount(), 1u) << "the selection sink stays until destruction";
    const QStringList texts = logTexts(QStringLiteral("I"));
    // indexOf gives -1 when the line is missing. Requiring at least 1 also leaves room for the
    // star line before it, and stopped + 3 within the list leaves room for the three lines after.
    const int stopped = texts.indexOf(QStringLiteral("PluginVorin stoped."));
    ASSERT_GE(stopped, 1);
    ASSERT_LT(stopped + 3, texts.size());
    EXPECT_EQ(texts[stopped - 1], stars);
    EXPECT_TRUE(texts[stopped + 1].startsWith(QStringLiteral("Data/time: QDateTime(")));
    EXPECT_EQ(texts[stopped + 2], QStringLiteral("Good luck!"));
    EXPECT_EQ(texts[stopped + 3], stars);

    plugin.reset();
    EXPECT_EQ(host().selectionSinkCount(), 0u);
}

struct LocaleCase
{
    const char *locale;
    const char *errorTitle;
};

class ShellLocaleTest
    : public ShellEndToEndTest
    , public testing::WithParamInterface<LocaleCase>
{
};

// The translation shows in the title of the shell's error box: a second plug-in object
// that misses its translation file reports that under the title the first one translated.
TEST_P(ShellLocaleTest, loadsTheTranslationOfTheHostLocale)
{
    // Set before the first plug-in object so that it loads this locale's translation.
    host().setLocale(QString::fromUtf8(GetParam().locale));
    {
        const auto plugin = library.createPlugin();
        ASSERT_TRUE(plugin->initialize(wide(pluginDir).c_str()));
        plugin->stop();
    }
    // Started from the empty directory, this initialize fails and shows the single error box,
    // titled by whatever translation the first object loaded.
    const auto withoutTranslation = library.createPlugin();
    EXPECT_FALSE(withoutTranslation->initialize(wide(emptyDir.path()).c_str()));

    const std::vector<Host::MessageBoxRecord> boxes = host().messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, 3);
    EXPECT_EQ(boxes[0].title, QString::fromUtf8(GetParam().errorTitle));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot open localization file."));
}

// Only the exact "ru_RU" expects the translated title; a different case, an encoding suffix, a
// bare language, an empty locale and another language all expect the untranslated "Error".
INSTANTIATE_TEST_SUITE_P(Locales, ShellLocaleTest,
                         testing::Values(LocaleCase{"ru_RU", "Ошибка"},
                                         LocaleCase{"ru_ru", "Error"},
                                         LocaleCase{"ru_RU.UTF-8", "Error"},
                                         LocaleCase{"ru", "Error"}, LocaleCase{"", "Error"},
                                         LocaleCase{"en_US", "Error"}));

TEST_F(ShellEndToEndTest, withoutTheTranslationFileInitializeFailsAndBuildsNoUserInterface)
{
    // Counted beforehand, so the checks below compare against whatever earlier tests left in the
    // shared host.
    const std::size_t buttons = host().primaryPanelButtons().size();
    const std::size_t menus = host().contextMenus().size();
    const auto plugin = library.createPlugin();

    EXPECT_FALSE(plugin->initialize(wide(emptyDir.path()).c_str()));
    // The start banner is still logged, so logging is up before the translation is looked for.
    EXPECT_TRUE(
        logTexts(QStringLiteral("I")).contains(QStringLiteral("Plugin PluginVorin started.")));
    EXPECT_EQ(host().primaryPanelButtons().size(), buttons);
    EXPECT_EQ(host().contextMenus().size(), menus);
    EXPECT_EQ(host().applicationSinkCount(), 0u);
}

TEST_F(ShellEndToEndTest, aFailingHostCallInInitializeIsLoggedAndReportedAsFailure)
{
    // Arms one failure of the host's locale call, made during initialize; its message must appear
    // in the critical log line.
    host().faults().failNext("IApplication::GetLocale", E_FAIL, QStringLiteral("locale lost"));
    const auto plugin = library.createPlugin();

    EXPECT_FALSE(plugin->initialize(wide(pluginDir).c_str()));
    const QStringList criticals = logTexts(QStringLiteral("C"));
    EXPECT_TRUE(criticals.contains(QStringLiteral("Plugin initialize failed: locale lost")))
        << criticals.join('\n').toStdString();
}

// A start that fails before the delegate has read the user's load policy must not overwrite it
// with the default when the host stops the plug-in.
TEST_F(ShellEndToEndTest, aFailedStartKeepsTheSavedLoadPolicy)
{
    const QString iniPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/Tolvo Software/Tolvo Architecture/"
                                           "TolvoPluginVorinSettings.ini");
    const QByteArray saved("[General]\nload_assigned_standards_policy=off\n");
    // Each case makes initialize fail at a different point; the ini file is rewritten before each
    // so the second case does not see the first's result.
    const std::pair<const char *, std::function<std::wstring()>> failedStarts[] = {
        {"missing translation", [this] { return wide(emptyDir.path()); }},
        {"failing context menu",
         [] {
             host().faults().failNext("IUI::AddContextMenu", E_FAIL, QStringLiteral("no menu"));
             return wide(pluginDir);
         }},
    };
    for (const auto &[name, prepare] : failedStarts) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(iniPath).path()));
        QFile ini(iniPath);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(saved);
        ini.close();

        const auto plugin = library.createPlugin();
        // prepare runs after the plug-in is created, so a fault it arms hits this plug-in's
        // initialize.
        const std::wstring directory = prepare();
        EXPECT_FALSE(plugin->initialize(directory.c_str()));
        // The host calls stop even after a failed start, and stop is where the policy would be
        // written.
        plugin->stop();

        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        // Byte-for-byte equal, so the saved policy was neither rewritten nor removed.
        EXPECT_EQ(ini.readAll(), saved);
    }
}

// A FIFO in the ini file's place would hold the host's GUI thread in the start (and take the
// policy at the stop): the plug-in starts and stops without opening it.
TEST_F(ShellEndToEndTest, aFifoInPlaceOfTheIniFileHoldsNeitherStartNorStop)
{
    const QString iniPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/Tolvo Software/Tolvo Architecture/"
                                           "TolvoPluginVorinSettings.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iniPath).path()));
    // Any regular file left by an earlier test must go before the FIFO can be made at that path.
    QFile::remove(iniPath);
    const FifoWatchdog fifo(iniPath.toStdString());
    ASSERT_TRUE(fifo.created());
    const auto plugin = library.createPlugin();

    bool started = false;
    // runsWithoutWaiting reports whether the call returned without blocking on the FIFO.
    EXPECT_TRUE(
        fifo.runsWithoutWaiting([&] { started = plugin->initialize(wide(pluginDir).c_str()); }));
    EXPECT_TRUE(started);
    EXPECT_TRUE(fifo.runsWithoutWaiting([&] { plugin->stop(); }));

    EXPECT_TRUE(fifo.stillAFifo());
    // Two warnings: one from the start and one from the stop.
    EXPECT_EQ(logTexts(QStringLiteral("W"))
                  .filter(QStringLiteral("The settings file is not a regular file and is ignored"))
                  .size(),
              2);
    // Leaves no FIFO behind for the tests that write the ini file.
    QFile::remove(iniPath);
}

// The host offers no way to take a button back: a start that fails after the buttons were added
// leaves them serving their commands for as long as the host keeps the plug-in.
TEST_F(ShellEndToEndTest, buttonsAddedBeforeAFailedStartKeepWorking)
{
    const std::size_t buttonsBefore = host().primaryPanelButtons().size();
    // The context menu is added after the buttons, so failing it makes initialize fail with both
    // buttons already in the host.
    host().faults().failNext("IUI::AddContextMenu", E_FAIL, QStringLiteral("no menu"));
    const auto plugin = library.createPlugin();

    EXPECT_FALSE(plugin->initialize(wide(pluginDir).c_str()));

    const auto buttons = host().primaryPanelButtons();
    ASSERT_EQ(buttons.size(), buttonsBefore + 2);
    // back() is the second button the plug-in added, the connect button, which shows the
    // authentication dialog.
    buttons.back()->trigger();
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() &&
               window->findChild<QWidget *>(QStringLiteral("AuthenticateVorinServiceWidget"));
    }));
    plugin->stop();
}

TEST_F(ShellEndToEndTest, aFailingSelectionReadStaysInsideThePlugin)
{
    const auto plugin = library.createPlugin();
    ASSERT_TRUE(plugin->initialize(wide(pluginDir).c_str()));
    // The fault fires on the next selection read, which the plug-in's selection sink makes in
    // response to select.
    host().faults().failNext("ISelection::GetObjectIds", E_FAIL, QStringLiteral("ids lost"));

    host().select({1});
    // The failure is logged as critical inside the plug-in; the test reaching stop shows that the
    // host's select call returned.
    EXPECT_TRUE(
        logTexts(QStringLiteral("C")).contains(QStringLiteral("Selection event failed: ids lost")));
    plugin->stop();
}

namespace {

// At namespace scope because the handler is a plain function pointer and cannot capture.
QStringList hostMessages;

void hostMessageHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    hostMessages << message;
}

} // namespace

TEST(ShellUnloadTest, theHostsMessageHandlerComesBackBeforeTheLibraryIsUnloaded)
{
    host().setLocale(QStringLiteral("ru_RU"));
    // Installed before the library loads, so the host's handler is the one in force when the
    // plug-in starts.
    const QtMessageHandler original = qInstallMessageHandler(hostMessageHandler);
    {
        const PluginLibrary library{pluginPath};
        const auto plugin = library.createPlugin();
        ASSERT_TRUE(plugin->initialize(wide(pluginDir).c_str()));
        plugin->stop();
    }
    // Messages from the plug-in's run are dropped so only the one logged after unloading is
    // compared.
    hostMessages.clear();
    // Logged after dlclose; it reaches hostMessageHandler only if the handler in force is the
    // host's again rather than one from the unloaded library.
    qWarning("after unload");
    qInstallMessageHandler(original);
    EXPECT_EQ(hostMessages, QStringList{QStringLiteral("after unload")});
}
