// What the X11 window system knows of the plug-in's windows in the stand-in host application:
// the connection dialog, the main window and every message box are owned by the host's main
// window, so a click into the host's window leaves them above it.
#include "HostMessageBox.h"
#include "HostWindowPluginTest.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The window that the X server keeps as the owner of the window (its WM_TRANSIENT_FOR); none: 0.
xcb_window_t ownerKnownToTheWindowSystem(const QWidget &window)
{
    QGuiApplication::sync();
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection.get(), 0, static_cast<xcb_window_t>(window.winId()),
                         XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, void (*)(void *)> reply(
        xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
        return 0;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

// Answers the next modal message box once it is on the screen, and keeps its text and the owner
// the window system knows for it.
class MessageBoxWatch final
{
public:
    MessageBoxWatch()
    {
        QTimer::singleShot(0, &m_context, [this] { answerWhenShown(); });
    }

    QString text;
    xcb_window_t owner = 0;

private:
    void answerWhenShown()
    {
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            QTimer::singleShot(10, &m_context, [this] { answerWhenShown(); });
            return;
        }
        text = box->text();
        owner = ownerKnownToTheWindowSystem(*box);
        box->reject();
    }

    // Ends the polling with the watch.
    QObject m_context;
};

class HostWindowOwnershipTest : public HostWindowPluginTest
{
protected:
    void SetUp() override
    {
        if (!xServerUnavailable().empty())
            GTEST_SKIP() << "No X server to ask which window owns which: " << xServerUnavailable();
        HostWindowPluginTest::SetUp();
        // The host application shows the message boxes it is asked for, as the host does.
        host().onMessageBoxShown([this](const Host::MessageBoxRecord &record) {
            showHostMessageBox(QWidget::find(hostWindow().winId()), record);
        });
    }

    void TearDown() override
    {
        host().onMessageBoxShown({});
        HostWindowPluginTest::TearDown();
    }

    xcb_window_t hostWindowId() const { return static_cast<xcb_window_t>(hostWindow().winId()); }

    void logIn()
    {
        QWidget *const dialog = visibleWindowWith("AuthenticateVorinServiceWidget");
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(logInAndChoose(dialog, 1));
    }

    static QPushButton *button(const QWidget &window, const QString &toolTip)
    {
        for (QPushButton *const candidate : window.findChildren<QPushButton *>())
            if (candidate->toolTip() == toolTip)
                return candidate;
        ADD_FAILURE() << "no button " << toolTip.toStdString();
        return nullptr;
    }
};

} // namespace

TEST_F(HostWindowOwnershipTest, theDialogTheMainWindowAndEveryMessageBoxAreOwnedByTheHostWindow)
{
    connectButton().trigger();
    QWidget *const dialog = visibleWindowWith("AuthenticateVorinServiceWidget");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(ownerKnownToTheWindowSystem(*dialog), hostWindowId()) << "the connection dialog";
    ASSERT_NO_FATAL_FAILURE(logIn());

    mainWindowButton().trigger();
    QWidget *const window = visibleWindowWith("ModelExplorerDialog");
    ASSERT_NE(window, nullptr);
    auto *const actions =
        qobject_cast<QToolBar *>(window->findChild<QComboBox *>()->parentWidget());
    ASSERT_TRUE(QTest::qWaitFor([actions] { return actions->isEnabled(); }, stepTimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(ownerKnownToTheWindowSystem(*window), hostWindowId()) << "the main window";

    {
        // The host's error box, for an assignment with nothing to assign.
        const MessageBoxWatch errorBox;
        button(*window, QStringLiteral("Назначить норматив"))->click();
        EXPECT_EQ(errorBox.text, QStringLiteral("No standard selected for assignment"));
        EXPECT_EQ(errorBox.owner, hostWindowId()) << "the host's error box";
    }
    {
        // The main window's own box, which asks before it unassigns everything.
        host().select({101});
        const MessageBoxWatch confirmation;
        button(*window, QStringLiteral("Отменить назначения всех нормативов"))->click();
        EXPECT_FALSE(confirmation.text.isEmpty());
        EXPECT_EQ(confirmation.owner, hostWindowId()) << "the confirmation";
    }
}
