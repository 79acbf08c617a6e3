#include "PluginBase.h"
#include "CapturedLog.h"
#include "PluginDelegate.h"
#include "PluginLog.h"
#include "SampleHost.h"

#include <StandInHost.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// What the shell asked of its delegate, kept outside the delegate so it outlives it.
struct DelegateRecord
{
    std::vector<std::string> calls;
    std::vector<std::vector<TolvoObjectId>> selections;
    std::wstring initializedDir;
    // Host state seen while the delegate is destroyed.
    std::size_t selectionSinksAtDeletion = 99;
    std::size_t applicationSinksAtDeletion = 99;
    HRESULT apartmentAtDeletion = E_FAIL;
};

// Failures the delegate raises on request, as a failing host call inside it would.
struct DelegateFaults
{
    bool shutdownThrows = false;
    bool selectionThrows = false;
    bool initializeFails = false;
};

class RecordingDelegate final : public PluginDelegate
{
public:
    RecordingDelegate(DelegateRecord &record, const DelegateFaults &faults,
                      const Host::StandInHost &host)
        : m_record(record)
        , m_faults(faults)
        , m_host(host)
    {}
    // Records how much of the host the shell still holds when the delegate goes, so the
    // destruction test can check the order of teardown.
    ~RecordingDelegate() override
    {
        m_record.calls.push_back("destroyed");
        m_record.selectionSinksAtDeletion = m_host.selectionSinkCount();
        m_record.applicationSinksAtDeletion = m_host.applicationSinkCount();
        // S_OK only when the shell has already left the apartment it entered.
        m_record.apartmentAtDeletion = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Balances the probe above, since each S_OK or S_FALSE from CoInitializeEx needs one
        // CoUninitialize.
        CoUninitialize();
    }

    std::string name() override { return "RecordingPlugin"; }
    std::string version() override { return "1.2.3"; }
    // Records the locale exactly as passed, so tests see whether the shell changed it. The
    // returned name is the file that must be in the directory given to initialize, as the
    // empty-directory test shows.
    std::string translationFile(std::string locale) override
    {
        m_record.calls.push_back("translationFile " + locale);
        return "modelexplorerplugin_ru.qm";
    }
    // Returning an ErrorCode instead of none is how the delegate fails; the shell's initialize
    // then returns false.
    boost::optional<ErrorCode> initialize(const wchar_t *pluginDir) override
    {
        m_record.calls.push_back("initialize");
        m_record.initializedDir = pluginDir;
        if (m_faults.initializeFails)
            return ErrorCode{ErrorCode::GeneralFailure, ErrorCode::Plugin, {}};
        return boost::none;
    }
    void shutdown() override
    {
        // Logged before any throw, so the stop test can place this line against the banner.
        m_record.calls.push_back("shutdown");
        qCInfo(pluginVorinLog) << "delegate shut down";
        if (m_faults.shutdownThrows)
            throw std::runtime_error("shutdown broke");
    }
    void reset() override { m_record.calls.push_back("reset"); }
    void onSelectionChanged(std::vector<TolvoObjectId> &&ids) override
    {
        // Throws before recording, so a failing call leaves selections unchanged.
        if (m_faults.selectionThrows)
            throw std::runtime_error("Object 7 is gone");
        m_record.selections.push_back(std::move(ids));
    }

private:
    // Held by reference: the record and faults belong to the fixture, and the host comes from
    // sampleHost, so all of them outlive the delegate.
    DelegateRecord &m_record;
    const DelegateFaults &m_faults;
    const Host::StandInHost &m_host;
};

// Taken from a compile-time macro. This directory holds the translation file, so initialize with
// it can succeed.
const std::wstring translationDir = QStringLiteral(VORIN_PLUGIN_DIR).toStdWString();

QString logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvo Software/TolvoPluginsLog.log");
}

// The log file's lines without their time stamp.
QStringList logLines()
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
        lines << line.mid(24);
    return lines;
}

class PluginBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Removed so each test reads only the lines it caused.
        QFile::remove(logFilePath());
        host.faults().clear();
        host.clearMessageBoxes();
        host.setLocale(QStringLiteral("ru_RU"));
        host.select({});
    }

    std::unique_ptr<PluginBase> makePlugin()
    {
        return std::make_unique<PluginBase>(
            std::make_unique<RecordingDelegate>(record, faults, host));
    }

    Host::StandInHost &host = sampleHost();
    DelegateRecord record;
    DelegateFaults faults;
};

} // namespace

// The selection is read once at initialize. A later host selection event adds the second entry,
// and closing the project reaches the delegate as reset.
TEST_F(PluginBaseTest, startsWithTheHostsSelectionAndForwardsItsEventsInOrder)
{
    host.select({3, 1});
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));
    EXPECT_EQ(record.initializedDir, translationDir);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"translationFile ru_RU", "initialize"}));

    host.select({9, 4, 6});
    host.fireProjectAboutToClose();
    EXPECT_EQ(record.selections, (std::vector<std::vector<TolvoObjectId>>{{3, 1}, {9, 4, 6}}));
    EXPECT_EQ(record.calls.back(), "reset");
}

TEST_F(PluginBaseTest, passesTheHostLocaleUnchangedToTheDelegate)
{
    host.setLocale(QStringLiteral("ru_RU.UTF-8"));
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));
    EXPECT_EQ(record.calls.front(), "translationFile ru_RU.UTF-8");
}

TEST_F(PluginBaseTest, stopShutsTheDelegateDownBeforeTheBannerAndKeepsTheSelectionSink)
{
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));
    ASSERT_EQ(host.applicationSinkCount(), 1u);

    // Stop disconnects the application sink but leaves the selection sink connected.
    plugin->stop();
    EXPECT_EQ(host.applicationSinkCount(), 0u);
    EXPECT_EQ(host.selectionSinkCount(), 1u);
    const QStringList lines = logLines();
    const int shutDown = lines.indexOf(QStringLiteral("PluginVorin:I: delegate shut down"));
    const int stopped = lines.indexOf(QStringLiteral("PluginVorin:I: RecordingPlugin stoped."));
    ASSERT_GE(shutDown, 0);
    // The shutdown line comes first, then the banner's line of stars, then the stopped line, so
    // the shutdown line sits two lines before it.
    ASSERT_EQ(stopped, shutDown + 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.at(stopped - 1), QStringLiteral("PluginVorin:I: ") + QString(85, '*'));
    EXPECT_TRUE(lines.at(stopped + 1).startsWith(QStringLiteral("PluginVorin:I: Data/time: ")));
    EXPECT_EQ(lines.at(stopped + 2), QStringLiteral("PluginVorin:I: Good luck!"));
    EXPECT_EQ(lines.at(stopped + 3), QStringLiteral("PluginVorin:I: ") + QString(85, '*'));
}

TEST_F(PluginBaseTest, destructionLeavesCOMAndDisconnectsTheSinksBeforeTheDelegateGoes)
{
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));
    // Destroys the plugin. The record survives, so what the destructor saw can be checked
    // afterwards.
    plugin.reset();

    EXPECT_EQ(record.calls.back(), "destroyed");
    EXPECT_EQ(record.apartmentAtDeletion, S_OK);
    EXPECT_EQ(record.selectionSinksAtDeletion, 0u);
    EXPECT_EQ(record.applicationSinksAtDeletion, 0u);
}

TEST_F(PluginBaseTest, isAQObjectThatCastsToThePluginInterface)
{
    const auto plugin = makePlugin();
    EXPECT_STREQ(plugin->metaObject()->className(), "PluginBase");
    EXPECT_EQ(plugin->qt_metacast("plugins::IPlugin"),
              static_cast<void *>(static_cast<plugins::IPlugin *>(plugin.get())));
    EXPECT_EQ(qobject_cast<plugins::IPlugin *>(plugin.get()), plugin.get());
}

TEST_F(PluginBaseTest, destructionGivesTheMessageHandlerBack)
{
    const auto previous = [](QtMsgType, const QMessageLogContext &, const QString &) {};
    // Installing a handler returns the one it replaced. Putting back before must then hand back
    // previous, which holds only if the plugin restored previous when it was destroyed.
    const QtMessageHandler before = qInstallMessageHandler(previous);
    // A plugin made and destroyed without ever being initialized.
    makePlugin().reset();
    EXPECT_EQ(qInstallMessageHandler(before), QtMessageHandler(previous));
}

TEST_F(PluginBaseTest, withoutTheTranslationFileInitializeFailsBeforeTheDelegate)
{
    // The empty directory holds no translation file. The delegate's initialize is then never
    // called and no application sink is connected, yet the start line is already logged.
    const QTemporaryDir emptyDir;
    auto plugin = makePlugin();
    EXPECT_FALSE(plugin->initialize(emptyDir.path().toStdWString().c_str()));
    EXPECT_EQ(std::count(record.calls.begin(), record.calls.end(), "initialize"), 0);
    EXPECT_EQ(host.applicationSinkCount(), 0u);
    EXPECT_TRUE(
        logLines().contains(QStringLiteral("PluginVorin:I: Plugin RecordingPlugin started.")));
}

TEST_F(PluginBaseTest, aDelegateErrorFailsInitialize)
{
    faults.initializeFails = true;
    auto plugin = makePlugin();
    EXPECT_FALSE(plugin->initialize(translationDir.c_str()));
    // A failed delegate start stops the shell before it reads the host's selection.
    EXPECT_TRUE(record.selections.empty()) << "no selection is read after a failed start";
}

// The buttons are in the host before the selection is read, and the host cannot take them
// back: a read that fails only leaves the selection to the host's next event.
TEST_F(PluginBaseTest, aFailedFirstReadOfTheSelectionIsAWarningAndTheStartGoesOn)
{
    host.select({3, 1});
    // Only the first read of the selection fails. The later select goes through and reaches the
    // delegate.
    host.faults().failNext("ISelection::GetObjectIds", E_FAIL, QStringLiteral("ids lost"));
    auto plugin = makePlugin();
    CapturedLog log;

    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));

    EXPECT_TRUE(
        log.lines().contains(QStringLiteral("W: Could not read the current selection: ids lost")))
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(record.selections.empty());
    host.select({9});
    EXPECT_EQ(record.selections, (std::vector<std::vector<TolvoObjectId>>{{9}}));
}

TEST_F(PluginBaseTest, aFailingHostCallInInitializeIsReportedAsFailure)
{
    // The host's error text ends the critical line, so a failed host call is logged with its
    // message.
    host.faults().failNext("IApplication::GetLocale", E_FAIL, QStringLiteral("no locale"));
    auto plugin = makePlugin();
    CapturedLog log;
    EXPECT_FALSE(plugin->initialize(translationDir.c_str()));
    EXPECT_TRUE(log.criticals().contains(QStringLiteral("Plugin initialize failed: no locale")));
}

TEST_F(PluginBaseTest, aFailureInStopStaysInThePlugin)
{
    // The delegate's exception must not leave stop. It becomes a critical line that carries its
    // message.
    faults.shutdownThrows = true;
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));
    CapturedLog log;
    plugin->stop();
    EXPECT_TRUE(log.criticals().contains(QStringLiteral("Plugin stop failed: shutdown broke")));
}

TEST_F(PluginBaseTest, aFailingDelegateSlotIsLoggedAndShownToTheUser)
{
    auto plugin = makePlugin();
    ASSERT_TRUE(plugin->initialize(translationDir.c_str()));
    faults.selectionThrows = true;
    CapturedLog log;

    // The host event reaches the throwing slot. The shell logs it and shows exactly one message
    // box with the translated title and the exception's text.
    host.select({7});

    EXPECT_TRUE(
        log.criticals().contains(QStringLiteral("Selection change failed: Object 7 is gone")));
    const std::vector<Host::MessageBoxRecord> boxes = host.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, 3);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Object 7 is gone"));
}
