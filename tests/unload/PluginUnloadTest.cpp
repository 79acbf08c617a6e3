/*
 * Drives the plug-in library through a host's life and then checks that the library's code is no
 * longer mapped: load, log in through its dialog, open its main window, close and unload. Most
 * tests first leave a network step unanswered and close while the plug-in waits, expecting the
 * close within closeBoundMs. The step is held up by a stalled relay, a listener that never
 * completes connections or a name server that never replies. One test checks the library's
 * exported dynamic symbols instead.
 */
#include "DynamicSymbols.h"
#include "FullBacklogListener.h"
#include "IsolatedNetwork.h"
#include "ServiceRelay.h"
#include "SilentResolver.h"
#include "UnloadHost.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaType>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Bound for each wait on the service, a dialog or a window; each wait ends as soon as its
// condition holds.
constexpr int stepTimeoutMs = 15000;
// The longest the host may take to close, whatever the service does.
constexpr qint64 closeBoundMs = 2000;
constexpr int estimatedProjectRow = 1;

// Passed to the service on its command line and typed into the login form, so the two always
// agree.
const char serviceUser[] = "unload";
const char servicePassword[] = "unload-password";

// The stand-in service as a program of its own on a free port of 127.0.0.1.
class ServiceProcess final
{
public:
    // Port 0 lets the system pick a free port. The loop then reads standard output until the first
    // complete line and takes the port from it only if that line starts with the prefix. On a
    // timeout, or any other first line, m_port stays 0, which the tests assert against.
    ServiceProcess()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(VORIN_SERVICE_EXECUTABLE),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                         QStringLiteral(VORIN_SERVICE_DATA), QStringLiteral("--user"),
                         QString::fromUtf8(serviceUser), QStringLiteral("--password"),
                         QString::fromUtf8(servicePassword)});
        const QByteArray prefix("listening on 127.0.0.1:");
        while (m_process.waitForReadyRead(stepTimeoutMs) || m_process.canReadLine()) {
            if (!m_process.canReadLine())
                continue;
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith(prefix))
                m_port = static_cast<std::uint16_t>(line.mid(prefix.size()).toUInt());
            break;
        }
    }

    ~ServiceProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    std::uint16_t port() const { return m_port; }

private:
    QProcess m_process;
    std::uint16_t m_port = 0;
};

QString serviceUrl(std::uint16_t port)
{
    return QStringLiteral("http://127.0.0.1:%1/vorin30/ws/bim.z9ws").arg(port);
}

// Returns the first visible top-level window that either has this object name or contains a child
// with it, or null if there is none.
QWidget *visibleWindowWith(const char *objectName)
{
    for (QWidget *const window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (window->objectName() == QLatin1String(objectName) ||
                                    window->findChild<QWidget *>(QLatin1String(objectName))))
            return window;
    }
    return nullptr;
}

// Opens the connection dialog from the host's button and sends the login form.
QWidget *sendLoginForm(UnloadHost &host, const QString &url)
{
    host.connectButton().trigger();
    // The dialog is searched for right after the trigger, with no wait, so it must already be
    // shown by then; otherwise null is returned.
    QWidget *const dialog = visibleWindowWith("AuthenticateVorinServiceWidget");
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    dialog->findChild<QLineEdit *>(QStringLiteral("VorinServiceURLLineEdit"))->setText(url);
    dialog->findChild<QLineEdit *>(QStringLiteral("UsernameLineEdit"))
        ->setText(QString::fromUtf8(serviceUser));
    auto *const password = dialog->findChild<QLineEdit *>(QStringLiteral("PasswordLineEdit"));
    password->setText(QString::fromUtf8(servicePassword));
    // Return in the password field submits the form. The dialog is returned without waiting for an
    // answer, so each caller chooses what to wait for.
    QTest::keyClick(password, Qt::Key_Return);
    return dialog;
}

void connectThroughTheDialog(UnloadHost &host, std::uint16_t port)
{
    QWidget *const dialog = sendLoginForm(host, serviceUrl(port));
    ASSERT_NE(dialog, nullptr);
    auto *const list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    // Waits until the project list has rows and is visible before a row is picked.
    ASSERT_TRUE(
        QTest::qWaitFor([list] { return list->count() > 0 && list->isVisible(); }, stepTimeoutMs));
    list->setCurrentRow(estimatedProjectRow);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, stepTimeoutMs));
}

QToolBar *actionToolBar(QWidget *window)
{
    // The first combo box in the window leads to the action toolbar through its parent. The result
    // is null if there is no combo box or its parent is not a QToolBar.
    QComboBox *const documents = window->findChild<QComboBox *>();
    return documents ? qobject_cast<QToolBar *>(documents->parentWidget()) : nullptr;
}

// The main window opened from the host's button; with `waitUntilLoaded`, once it is usable.
QWidget *openMainWindow(UnloadHost &host, bool waitUntilLoaded)
{
    host.mainWindowButton().trigger();
    QWidget *const window = visibleWindowWith("ModelExplorerDialog");
    if (!window || !waitUntilLoaded)
        return window;
    QToolBar *const actions = actionToolBar(window);
    // The toolbar becoming enabled counts as the window being usable; a window that stays disabled
    // for stepTimeoutMs counts as not opened.
    if (!actions || !QTest::qWaitFor([actions] { return actions->isEnabled(); }, stepTimeoutMs))
        return nullptr;
    return window;
}

QPushButton *toolButton(QWidget *window, const QString &toolTip)
{
    // The window must have the action toolbar, since the result is used unchecked. Buttons are
    // matched by exact tooltip text.
    for (QPushButton *const button : actionToolBar(window)->findChildren<QPushButton *>())
        if (button->toolTip() == toolTip)
            return button;
    return nullptr;
}

// Runs the event loop a while after the unload: a posted event, timer or deferred delete of
// the plug-in would now run code that is no longer mapped.
void runEventsAfterUnload()
{
    // 300 ms of event processing gives such leftovers the chance to run, so a crash shows up
    // inside the test.
    QTest::qWait(300);
}

class PluginUnloadTest : public testing::Test
{
protected:
    // Each test starts from a process in which the library is not mapped, so an unload left undone
    // by an earlier test fails here.
    void SetUp() override { ASSERT_FALSE(UnloadHost::libraryMapped()); }

    // Closes the host while the plug-in is busy, then checks the bound and the unload.
    void closeAndExpectUnloaded(UnloadHost &host)
    {
        const qint64 closing = host.close();
        EXPECT_LT(closing, closeBoundMs);
        EXPECT_FALSE(UnloadHost::libraryMapped());
        runEventsAfterUnload();
    }
};

} // namespace

TEST_F(PluginUnloadTest, exportsOnlyTheEntryAndTheRuntimeCallbacksAndNoUniqueSymbol)
{
    // Failing outright when no table was read keeps an empty set from being compared as a real
    // result.
    const DynamicSymbols symbols = readDynamicSymbols(UnloadHost::libraryPath().toStdString());
    ASSERT_TRUE(symbols.read);
    // The shared SOAP runtime looks these up in the program that uses it.
    const std::set<std::string> expected{
        "createPlugin",
        "namespaces",
        "soap_getelement",
        "soap_putelement",
        "soap_markelement",
        "soap_dupelement",
        "soap_delelement",
        "_Z13soap_getfaultP4soap",
        "_Z13soap_putfaultP4soap",
        "_Z14soap_faultcodeP4soap",
        "_Z17soap_faultsubcodeP4soap",
        "_Z18soap_fault_subcodeP4soap",
        "_Z16soap_faultstringP4soap",
        "_Z17soap_fault_stringP4soap",
        "_Z16soap_faultdetailP4soap",
        "_Z17soap_fault_detailP4soap",
        "_Z14soap_getheaderP4soap",
        "_Z14soap_putheaderP4soap",
        "_Z19soap_serializefaultP4soap",
        "_Z20soap_serializeheaderP4soap",
    };
    EXPECT_EQ(symbols.exported, expected);
    // A symbol with unique binding keeps the library loaded after dlclose, so none may be present.
    EXPECT_TRUE(symbols.unique.empty());
}

TEST_F(PluginUnloadTest, loadConnectOpenTheWindowAndUnloadTwentyTimes)
{
    ServiceProcess service;
    ASSERT_NE(service.port(), 0);
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE(cycle);
        UnloadHost host;
        ASSERT_TRUE(host.load());
        ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(host, service.port()));
        ASSERT_NE(openMainWindow(host, true), nullptr);
        host.close();
        ASSERT_FALSE(UnloadHost::libraryMapped());
        // Qt would otherwise keep calling the unloaded library for these types' values.
        for (const char *type : {"VorinDocument*", "QItemSelection"})
            ASSERT_EQ(QMetaType::type(type), QMetaType::UnknownType) << type;
    }
    runEventsAfterUnload();
}

TEST_F(PluginUnloadTest, closesWhileConnectingToAServiceThatNeverAnswers)
{
    // Port 0 means no service stands behind the relay, so every connection it accepts stalls at
    // once.
    ServiceRelay silent(0);
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NE(sendLoginForm(host, serviceUrl(silent.port())), nullptr);
    // The close means something only once the plug-in's connection has actually reached the relay
    // and stalled there.
    ASSERT_TRUE(
        QTest::qWaitFor([&silent] { return silent.stalledConnections() > 0; }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}

TEST_F(PluginUnloadTest, closesWhileTheMainWindowLoadsBehindAStalledService)
{
    ServiceProcess service;
    ServiceRelay relay(service.port());
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(host, relay.port()));
    // Stalled after login, so the connection step succeeds and only the main window's requests
    // hang. The window is therefore opened without waiting for it to become usable.
    relay.stall();
    ASSERT_NE(openMainWindow(host, false), nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&relay] { return relay.stalledConnections() > 0; }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}

TEST_F(PluginUnloadTest, closesWhileTheEstimateIsCreated)
{
    ServiceProcess service;
    ServiceRelay relay(service.port());
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(host, relay.port()));
    QWidget *const window = openMainWindow(host, true);
    ASSERT_NE(window, nullptr);
    relay.stall();
    QPushButton *const createEstimate = toolButton(window, QStringLiteral("Создать смету"));
    ASSERT_NE(createEstimate, nullptr);
    createEstimate->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&relay] { return relay.stalledConnections() > 0; }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}

TEST_F(PluginUnloadTest, closesWhileARecordOperationIsInFlight)
{
    ServiceProcess service;
    ServiceRelay relay(service.port());
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(host, relay.port()));
    QWidget *const window = openMainWindow(host, true);
    ASSERT_NE(window, nullptr);
    // The document's records arrive after the window became usable.
    ASSERT_TRUE(QTest::qWaitFor(
        [&host] {
            // Retried on every poll until the host reports hidden objects, which shows that the
            // records have arrived.
            host.hideEstimatedItem().trigger();
            return !standInHost().hiddenObjects().empty();
        },
        stepTimeoutMs));
    standInHost().select({101});
    relay.stall();
    // The confirmation of "unassign all" is answered as soon as it shows.
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [] {
        if (auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    // Started before the click and stopped after it returns, so the timer covers the whole time
    // the confirmation can be shown. The click may run a nested event loop, and the timer fires
    // inside it.
    confirm.start(20);
    QPushButton *const unassignAll =
        toolButton(window, QStringLiteral("Отменить назначения всех нормативов"));
    ASSERT_NE(unassignAll, nullptr);
    unassignAll->click();
    confirm.stop();
    ASSERT_TRUE(
        QTest::qWaitFor([&relay] { return relay.stalledConnections() > 0; }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}

TEST_F(PluginUnloadTest, closesWhileConnectingToAnAddressThatNeverCompletesTheConnection)
{
    const TestSupport::FullBacklogListener unreachable;
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NE(sendLoginForm(host, serviceUrl(unreachable.port())), nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&unreachable] { return unreachable.attemptWaiting(); }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}

TEST_F(PluginUnloadTest, closesWhileAFactoryCallConnectsToAnAddressThatNeverCompletesIt)
{
    ServiceProcess service;
    // Kept in a unique_ptr so that it can be destroyed mid-test, which frees its port for the
    // listener that replaces it.
    auto relay = std::make_unique<ServiceRelay>(service.port());
    // Saved first, because the relay that owns the port is destroyed below while the plug-in keeps
    // using the address.
    const std::uint16_t port = relay->port();
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(host, port));
    // The service's address now drops every attempt to connect.
    relay.reset();
    const TestSupport::FullBacklogListener unreachable(port);
    ASSERT_NE(openMainWindow(host, false), nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&unreachable] { return unreachable.attemptWaiting(); }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}

TEST_F(PluginUnloadTest, closesWhileTheServicesNameIsLookedUp)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "under ThreadSanitizer the plug-in looks names up on the calling thread";
#endif
    // Outside an isolated process, the test only launches itself again inside one and reports that
    // run's outcome. If isolation is unavailable, the test is skipped instead of failed.
    if (!IsolatedNetwork::inside()) {
        const IsolatedNetwork::Outcome isolated =
            IsolatedNetwork::runTest("PluginUnloadTest.closesWhileTheServicesNameIsLookedUp");
        if (isolated.status == IsolatedNetwork::Outcome::Status::Unavailable)
            GTEST_SKIP() << isolated.detail;
        EXPECT_EQ(isolated.status, IsolatedNetwork::Outcome::Status::Passed) << isolated.detail;
        return;
    }
    // Must come before the resolver is made, since it mounts the resolver configuration and brings
    // up the loopback that the resolver binds to.
    IsolatedNetwork::enter();
    const SilentResolver resolver;
    ASSERT_TRUE(resolver.listening());
    UnloadHost host;
    ASSERT_TRUE(host.load());
    ASSERT_NE(
        sendLoginForm(host, QStringLiteral("http://vorin-service.example/vorin30/ws/bim.z9ws")),
        nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&resolver] { return resolver.queries() > 0; }, stepTimeoutMs));

    closeAndExpectUnloaded(host);
}
