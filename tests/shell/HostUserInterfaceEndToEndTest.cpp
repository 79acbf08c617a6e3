#include "PluginLibrary.h"

#include <StandInHost.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString pluginDir = QStringLiteral(VORIN_PLUGIN_DIR);
const QString pluginPath = pluginDir + QStringLiteral("/PluginVorin.kpx");

using Actions = std::vector<std::shared_ptr<Host::ActionState>>;

// One host for the process, as the plug-in finds the host application once per load.
Host::StandInHost &host()
{
    // Built on the first call and shared by every test in the process.
    static Host::StandInHost standIn{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return standIn;
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvo Software");
}

QString iniFilePath()
{
    return dataFolder() + QStringLiteral("/Tolvo Architecture/TolvoPluginVorinSettings.ini");
}

QString logFilePath()
{
    return dataFolder() + QStringLiteral("/TolvoPluginsLog.log");
}

// The texts of the plug-in's critical log lines, without time stamps.
QStringList criticalLogTexts()
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Captures everything after the critical marker up to the end of the line; the file is split
    // on '\n', so each line is matched alone.
    const QRegularExpression critical(QStringLiteral(":PluginVorin:C: (.*)$"));
    QStringList texts;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = critical.match(line);
        if (match.hasMatch())
            texts << match.captured(1);
    }
    return texts;
}

void writeIni(const QByteArray &content)
{
    // Creates the missing parent folders first; ASSERT_TRUE here only ends this helper, not the
    // calling test.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(iniFilePath()).path()));
    QFile file(iniFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readIni()
{
    QFile file(iniFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The host keeps what earlier plug-in objects of the process added to its user interface;
// each test looks at what its own plug-in added.
class HostUserInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.isLoaded());
        // Removing both files lets each test see only its own log lines and ini writes.
        QFile::remove(logFilePath());
        QFile::remove(iniFilePath());
        host().faults().clear();
        host().setLocale(QStringLiteral("en_US"));
        // The host appends buttons in order. If 4 existed and the plug-in adds 2, newButtons
        // slices indices 4 and 5.
        m_buttonsBefore = host().primaryPanelButtons().size();
        // Menus are told apart by id, since each start registers its menu under a fresh one.
        for (const Host::ContextMenuRecord &menu : host().contextMenus())
            m_menusBefore.insert(menu.menuId);
    }

    void TearDown() override
    {
        // Skips plug-ins the test already stopped, and plug-ins that were never created.
        if (plugin && m_started)
            plugin->stop();
        plugin.reset();
    }

    bool start()
    {
        plugin = library.createPlugin();
        // Set before initialize, so even a plug-in whose initialize fails is stopped in TearDown
        // unless the test stops it first.
        m_started = true;
        // The wide string temporary lives until the end of the full expression, so the pointer
        // stays valid during initialize.
        return plugin->initialize(pluginDir.toStdWString().c_str());
    }

    void stop()
    {
        plugin->stop();
        m_started = false;
    }

    Actions newButtons() const
    {
        const Actions all = host().primaryPanelButtons();
        return Actions(all.begin() + static_cast<std::ptrdiff_t>(m_buttonsBefore), all.end());
    }

    std::vector<Host::ContextMenuRecord> newMenus() const
    {
        std::vector<Host::ContextMenuRecord> menus;
        for (const Host::ContextMenuRecord &menu : host().contextMenus()) {
            if (!m_menusBefore.contains(menu.menuId))
                menus.push_back(menu);
        }
        return menus;
    }

    // The actions the plug-in added: its tool buttons, then its menu items.
    Actions newActions() const
    {
        Actions actions = newButtons();
        for (const Host::ContextMenuRecord &menu : newMenus())
            actions.insert(actions.end(), menu.items.begin(), menu.items.end());
        return actions;
    }

    PluginLibrary library{pluginPath};
    PluginLibrary::Plugin plugin;

private:
    std::size_t m_buttonsBefore = 0;
    QSet<QUuid> m_menusBefore;
    bool m_started = false;
};

} // namespace

TEST_F(HostUserInterfaceTest, startAddsTheTwoToolButtonsAndTheContextMenuItem)
{
    ASSERT_TRUE(start());

    const Actions buttons = newButtons();
    ASSERT_EQ(buttons.size(), 2u);
    const Host::ActionState::Appearance mainWindow = buttons[0]->appearance();
    EXPECT_EQ(mainWindow.displayName, QStringLiteral("Show Z9 Vorin Plugin"));
    EXPECT_EQ(mainWindow.toolTip, QStringLiteral("Show Z9 Vorin Plugin Main Dialog"));
    EXPECT_EQ(mainWindow.iconPath, pluginDir + QStringLiteral("/VorinOpenPlugin.png"));
    EXPECT_FALSE(mainWindow.enabled) << "the main window needs a connection first";
    const Host::ActionState::Appearance connect = buttons[1]->appearance();
    EXPECT_EQ(connect.displayName, QStringLiteral("Connect to Z9 Vorin"));
    EXPECT_EQ(connect.toolTip, QStringLiteral("Connect to Z9 Vorin Web Service"));
    EXPECT_EQ(connect.iconPath, pluginDir + QStringLiteral("/VorinConnectWebService.png"));
    EXPECT_TRUE(connect.enabled);

    const std::vector<Host::ContextMenuRecord> menus = newMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].context, 2);
    EXPECT_FALSE(menus[0].menuId.isNull());
    ASSERT_EQ(menus[0].items.size(), 1u);
    const Host::ActionState::Appearance hide = menus[0].items[0]->appearance();
    EXPECT_EQ(hide.displayName, QStringLiteral("Hide estimated objects"));
    EXPECT_TRUE(hide.toolTip.isEmpty());
    EXPECT_TRUE(hide.enabled);

    // Each action has exactly one listener while the plug-in runs.
    for (const auto &action : newActions())
        EXPECT_EQ(action->events().sinkCount(), 1u)
            << action->appearance().displayName.toStdString();
}

TEST_F(HostUserInterfaceTest, aRussianHostShowsTheTranslatedTexts)
{
    host().setLocale(QStringLiteral("ru_RU"));
    ASSERT_TRUE(start());

    const Actions buttons = newButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->appearance().displayName, QString::fromUtf8("Показать плагин Z9 Vorin"));
    EXPECT_EQ(buttons[0]->appearance().toolTip,
              QString::fromUtf8("Показать главное окно плагина Z9 Vorin"));
    EXPECT_EQ(buttons[1]->appearance().displayName, QString::fromUtf8("Подключиться к Z9 Vorin"));
    EXPECT_EQ(buttons[1]->appearance().toolTip,
              QString::fromUtf8("Подключиться к веб-сервису Z9 Vorin"));
    const std::vector<Host::ContextMenuRecord> menus = newMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 1u);
    EXPECT_EQ(menus[0].items[0]->appearance().displayName,
              QString::fromUtf8("Скрыть объекты, включённые в смету"));
}

TEST_F(HostUserInterfaceTest, eachStartRegistersItsMenuUnderAFreshId)
{
    ASSERT_TRUE(start());
    stop();
    const std::vector<Host::ContextMenuRecord> first = newMenus();
    ASSERT_TRUE(start());
    const std::vector<Host::ContextMenuRecord> both = newMenus();

    ASSERT_EQ(first.size(), 1u);
    // The first start's menu stays in the host after stop, so a second start under a new id leaves
    // two.
    EXPECT_EQ(both.size(), 2u) << "a second start under the first id would replace its menu";
}

TEST_F(HostUserInterfaceTest, stopDisconnectsTheButtonsAndTheItemButLeavesThemInTheHost)
{
    ASSERT_TRUE(start());
    const Actions actions = newActions();
    ASSERT_EQ(actions.size(), 3u);
    for (const auto &action : actions)
        action->trigger(); // the plug-in receives its events while it runs

    stop();

    EXPECT_EQ(newActions().size(), 3u) << "the host keeps the tool buttons and the menu item";
    for (const auto &action : actions) {
        // Stopping removed the plug-in's listener, yet the host still lets the action be
        // triggered.
        EXPECT_EQ(action->events().sinkCount(), 0u);
        action->trigger(); // reaches nobody
    }
}

// One parameter set: a test-name suffix, the ini value before start (nullopt: no file), and the
// value stop must write.
struct PolicyCase
{
    const char *name;
    std::optional<QByteArray> stored; // empty: no ini file
    QByteArray writtenBack;
};

class LoadPolicyTest
    : public HostUserInterfaceTest
    , public testing::WithParamInterface<PolicyCase>
{
};

TEST_P(LoadPolicyTest, thePolicyIsReadAtStartAndWrittenBackAtStop)
{
    if (GetParam().stored)
        writeIni("[General]\nload_assigned_standards_policy=" + *GetParam().stored + "\n");
    ASSERT_TRUE(start());
    // What stop leaves in the file is then its own writing.
    ASSERT_TRUE(QFile::remove(iniFilePath()) || !GetParam().stored);

    stop();

    EXPECT_TRUE(
        readIni().contains("load_assigned_standards_policy=" + GetParam().writtenBack + "\n"))
        << readIni().constData();
}

// The stored value is matched regardless of letter case and written back in lower case; an empty
// or unknown value, or a missing file, becomes "on".
INSTANTIATE_TEST_SUITE_P(Policies, LoadPolicyTest,
                         testing::Values(PolicyCase{"upperOff", QByteArray("OFF"), "off"},
                                         PolicyCase{"visible", QByteArray("Visible"), "visible"},
                                         PolicyCase{"on", QByteArray("On"), "on"},
                                         PolicyCase{"empty", QByteArray(""), "on"},
                                         PolicyCase{"unknown", QByteArray("yes"), "on"},
                                         PolicyCase{"noFile", std::nullopt, "on"}),
                         [](const testing::TestParamInfo<PolicyCase> &info) {
                             // gtest appends this name to the test name, so it must consist of
                             // letters, digits and underscores.
                             return info.param.name;
                         });

class FailingStartTest
    : public HostUserInterfaceTest
    , public testing::WithParamInterface<const char *>
{
};

TEST_P(FailingStartTest, aFailingHostCallWhileBuildingTheButtonsIsCaughtAtThePluginBoundary)
{
    // Only the next call with this name fails; each instantiation picks one of the host calls made
    // while building the buttons and the menu.
    host().faults().failNext(GetParam(), E_FAIL, QStringLiteral("The panel is locked"));

    EXPECT_FALSE(start());

    const QStringList criticals = criticalLogTexts();
    // Exactly two critical lines in order: the host call's error, whose text ends with the host's
    // message, then the failed initialize.
    ASSERT_EQ(criticals.size(), 2) << criticals.join('\n').toStdString();
    EXPECT_TRUE(criticals[0].startsWith(QStringLiteral("COM API error:")));
    EXPECT_TRUE(criticals[0].endsWith(QStringLiteral("what: The panel is locked")));
    EXPECT_EQ(criticals[1], QStringLiteral("Plugin initialize failed: The panel is locked"));

    // After a failed start, stop must still leave no listener on any action the plug-in had
    // already added.
    stop();
    for (const auto &action : newActions())
        EXPECT_EQ(action->events().sinkCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(HostCalls, FailingStartTest,
                         testing::Values("IApplication::GetUI", "IUI::CreateAction",
                                         "IImage::LoadFromFile", "IUI::AddPrimaryPanelExtension",
                                         "IUI::AddContextMenu"));
