#include "HostWindowPluginTest.h"

#include "QtWindowBridge.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <set>

Host::StandInHost &host()
{
    // A function-local static, so the host is built on first use and the same one serves every
    // test in the process.
    static Host::StandInHost standIn{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return standIn;
}

QWidget *visibleWindowWith(const char *objectName)
{
    for (QWidget *const window : QApplication::topLevelWidgets()) {
        // A window matches when it is itself the named object or holds a descendant of that name;
        // hidden windows are skipped.
        if (window->isVisible() && (window->objectName() == QLatin1String(objectName) ||
                                    window->findChild<QWidget *>(QLatin1String(objectName))))
            return window;
    }
    return nullptr;
}

void HostWindowPluginTest::SetUp()
{
    ASSERT_TRUE(library.isLoaded());
    // Each test starts from the sample model with no recorded message boxes, whatever earlier
    // tests left in the shared host.
    host().loadModel(QStringLiteral(VORIN_SAMPLE_MODEL));
    host().clearMessageBoxes();
    host().setLocale(QStringLiteral("ru_RU"));
    m_hostWindow.setGeometry(200, 120, 640, 480);
    m_hostWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_hostWindow));
    host().setMainWindowHandle(static_cast<LONG_PTR>(m_hostWindow.winId()));
    setHwndBridge(qtWindowBridge());

    // Counted before initialize because the plug-in appends two buttons: with 3 before, the
    // main-window button is at index 3 and the connect button at 4.
    const std::size_t buttonsBefore = host().primaryPanelButtons().size();
    std::set<QUuid> menusBefore;
    for (const Host::ContextMenuRecord &menu : host().contextMenus())
        menusBefore.insert(menu.menuId);
    plugin = library.createPlugin();
    beforeStart();
    ASSERT_TRUE(plugin->initialize(QStringLiteral(VORIN_PLUGIN_DIR).toStdWString().c_str()));
    const auto buttons = host().primaryPanelButtons();
    ASSERT_EQ(buttons.size(), buttonsBefore + 2);
    m_mainWindowButton = buttons[buttonsBefore];
    m_connectButton = buttons[buttonsBefore + 1];
    // The host keeps its context menus by id, so the plug-in's is the one that is new.
    for (const Host::ContextMenuRecord &menu : host().contextMenus())
        if (menusBefore.count(menu.menuId) == 0 && !menu.items.empty())
            m_hideEstimatedItem = menu.items.front();
    ASSERT_NE(m_hideEstimatedItem, nullptr);
}

void HostWindowPluginTest::TearDown()
{
    // A failed ASSERT in SetUp can leave the plug-in null, so stop is only called when it exists.
    if (plugin)
        plugin->stop();
    plugin.reset();
    setHwndBridge({});
    host().setMainWindowHandle(0);
}

void HostWindowPluginTest::logInAndChoose(QWidget *dialog, int projectRow)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("VorinServiceURLLineEdit"))
        ->setText(QString::fromStdString(service.url()));
    dialog->findChild<QLineEdit *>(QStringLiteral("UsernameLineEdit"))
        ->setText(QString::fromStdString(service.user()));
    auto *const password = dialog->findChild<QLineEdit *>(QStringLiteral("PasswordLineEdit"));
    password->setText(QString::fromStdString(service.password()));
    // Return in the password field submits the login; the project list only fills once the service
    // has answered.
    QTest::keyClick(password, Qt::Key_Return);
    auto *const list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    ASSERT_TRUE(
        QTest::qWaitFor([list] { return list->count() > 0 && list->isVisible(); }, stepTimeoutMs));
    list->setCurrentRow(projectRow);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, stepTimeoutMs));
}
