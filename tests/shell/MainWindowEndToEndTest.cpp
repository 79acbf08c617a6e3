#include "PluginLibrary.h"
#include "QtWindowBridge.h"

#include <ServiceRunner.h>
#include <StandInHost.h>
#include <StandInService.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

const QString pluginDir = QStringLiteral(VORIN_PLUGIN_DIR);
const QString pluginPath = pluginDir + QStringLiteral("/PluginVorin.kpx");

constexpr int stepTimeoutMs = 15000;

// The construction projects chosen in the dialog: one whose document estimates the objects
// 101 and 102, and one whose document estimates nothing.
constexpr int estimatedProjectRow = 1;
constexpr int unestimatedProjectRow = 2;
const std::set<Host::ObjectId> estimatedObjects{101, 102};

Host::StandInHost &host()
{
    static Host::StandInHost standIn{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return standIn;
}

// The visible top-level window that is, or holds, the widget of that object name.
QWidget *visibleWindowWith(const char *objectName)
{
    for (QWidget *const window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (window->objectName() == QLatin1String(objectName) ||
                                    window->findChild<QWidget *>(QLatin1String(objectName))))
            return window;
    }
    return nullptr;
}

// The plug-in loaded into the stand-in host, connected to the stand-in service through the
// dialog, then used through its main window as a user does.
class MainWindowEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.isLoaded());
        host().loadModel(QStringLiteral(VORIN_SAMPLE_MODEL));
        host().clearMessageBoxes();
        // A Russian host: the plug-in's texts come from its Russian translation.
        host().setLocale(QStringLiteral("ru_RU"));
        m_hostWindow.setGeometry(200, 120, 640, 480);
        m_hostWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_hostWindow));
        host().setMainWindowHandle(static_cast<LONG_PTR>(m_hostWindow.winId()));
        setHwndBridge(qtWindowBridge());

        const std::size_t buttonsBefore = host().primaryPanelButtons().size();
        const std::size_t menusBefore = host().contextMenus().size();
        plugin = library.createPlugin();
        ASSERT_TRUE(plugin->initialize(pluginDir.toStdWString().c_str()));
        m_mainWindowButton = host().primaryPanelButtons().at(buttonsBefore);
        m_connectButton = host().primaryPanelButtons().at(buttonsBefore + 1);
        m_hideEstimatedItem = host().contextMenus().at(menusBefore).items.at(0);
    }

    void TearDown() override
    {
        if (plugin)
            plugin->stop();
        plugin.reset();
        setHwndBridge({});
        host().setMainWindowHandle(0);
    }

    void connectThroughTheDialog(int projectRow)
    {
        m_connectButton->trigger();
        QWidget *const dialog = visibleWindowWith("AuthenticateVorinServiceWidget");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->findChild<QLineEdit *>(QStringLiteral("VorinServiceURLLineEdit"))
            ->setText(QString::fromStdString(service.url()));
        dialog->findChild<QLineEdit *>(QStringLiteral("UsernameLineEdit"))
            ->setText(QString::fromStdString(service.user()));
        auto *const password = dialog->findChild<QLineEdit *>(QStringLiteral("PasswordLineEdit"));
        password->setText(QString::fromStdString(service.password()));
        QTest::keyClick(password, Qt::Key_Return);
        auto *const list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->count() > 0 && list->isVisible(); },
                                    stepTimeoutMs));
        list->setCurrentRow(projectRow);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton")),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, stepTimeoutMs));
    }

    // The host's main-window button, clicked; the window once it has loaded.
    QWidget *openMainWindow()
    {
        m_mainWindowButton->trigger();
        QWidget *const window = visibleWindowWith("ModelExplorerDialog");
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        QToolBar *const actions = actionToolBar(window);
        EXPECT_TRUE(QTest::qWaitFor([actions] { return actions->isEnabled(); }, stepTimeoutMs));
        return window;
    }

    static QToolBar *actionToolBar(QWidget *window)
    {
        return qobject_cast<QToolBar *>(window->findChild<QComboBox *>()->parentWidget());
    }

    const QWidget &hostWindow() const { return m_hostWindow; }

    ServiceRunner service;
    PluginLibrary library{pluginPath};
    PluginLibrary::Plugin plugin;
    std::shared_ptr<Host::ActionState> m_mainWindowButton;
    std::shared_ptr<Host::ActionState> m_connectButton;
    std::shared_ptr<Host::ActionState> m_hideEstimatedItem;

private:
    QWidget m_hostWindow;
};

} // namespace

TEST_F(MainWindowEndToEndTest, theMainWindowFollowsTheHostAndHidesTheEstimatedObjects)
{
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(estimatedProjectRow));
    QPointer<QWidget> window = openMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), hostWindow().windowHandle());
    EXPECT_EQ(window->frameGeometry().topLeft(),
              hostWindow().frameGeometry().topLeft() + QPoint(20, 100));

    // A selection in the host reaches the parameters panel through the plug-in's sink.
    host().select({101});
    const auto panels = window->findChildren<QTreeWidget *>();
    EXPECT_TRUE(std::any_of(panels.begin(), panels.end(), [](const QTreeWidget *panel) {
        return panel->topLevelItemCount() > 0;
    }));

    // The document's records arrive after the window became usable; until then there is
    // nothing estimated to hide.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            m_hideEstimatedItem->trigger();
            return !host().hiddenObjects().empty();
        },
        stepTimeoutMs));
    EXPECT_EQ(host().hiddenObjects(), estimatedObjects);

    // Creating the estimate goes to the service and is reported in a host message box.
    for (QPushButton *const button : actionToolBar(window)->findChildren<QPushButton *>())
        if (button->toolTip() == QStringLiteral("Создать смету"))
            button->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !host().messageBoxes().empty(); }, stepTimeoutMs));
    EXPECT_EQ(service.service().recorder().callsOf("CreateDocs").size(), 1u);
    EXPECT_EQ(host().messageBoxes().front().type, 1);
    EXPECT_TRUE(host().messageBoxes().front().text.startsWith(QStringLiteral("Смета \"")));

    // A closing project takes the window with it.
    host().fireProjectAboutToClose();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(m_mainWindowButton->appearance().enabled);
}

TEST_F(MainWindowEndToEndTest, hidingWithoutEstimatedObjectsLeavesTheViewAlone)
{
    ASSERT_NO_FATAL_FAILURE(connectThroughTheDialog(unestimatedProjectRow));
    ASSERT_NE(openMainWindow(), nullptr);
    int visibilityChanges = 0;
    host().onVisibilityChanged([&visibilityChanges] { ++visibilityChanges; });

    m_hideEstimatedItem->trigger();

    host().onVisibilityChanged({});
    EXPECT_EQ(visibilityChanges, 0);
    EXPECT_TRUE(host().hiddenObjects().empty());
}

TEST_F(MainWindowEndToEndTest, theMainWindowIsRefusedBeforeConnecting)
{
    m_mainWindowButton->trigger();

    EXPECT_EQ(visibleWindowWith("ModelExplorerDialog"), nullptr);
    ASSERT_EQ(host().messageBoxes().size(), 1u);
    EXPECT_EQ(host().messageBoxes().front().type, 3);
}
