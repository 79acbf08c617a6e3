#include "HostWindowPluginTest.h"

#include "QtWindowBridge.h"

#include <QApplication>
#include <QTest>

Host::StandInHost &host()
{
    static Host::StandInHost standIn{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return standIn;
}

QWidget *visibleWindowWith(const char *objectName)
{
    for (QWidget *const window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (window->objectName() == QLatin1String(objectName) ||
                                    window->findChild<QWidget *>(QLatin1String(objectName))))
            return window;
    }
    return nullptr;
}

void HostWindowPluginTest::SetUp()
{
    ASSERT_TRUE(library.isLoaded());
    host().loadModel(QStringLiteral(VORIN_SAMPLE_MODEL));
    host().clearMessageBoxes();
    host().setLocale(QStringLiteral("ru_RU"));
    m_hostWindow.setGeometry(200, 120, 640, 480);
    m_hostWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_hostWindow));
    host().setMainWindowHandle(static_cast<LONG_PTR>(m_hostWindow.winId()));
    setHwndBridge(qtWindowBridge());

    const std::size_t buttonsBefore = host().primaryPanelButtons().size();
    const std::size_t menusBefore = host().contextMenus().size();
    plugin = library.createPlugin();
    ASSERT_TRUE(plugin->initialize(QStringLiteral(VORIN_PLUGIN_DIR).toStdWString().c_str()));
    const auto buttons = host().primaryPanelButtons();
    ASSERT_EQ(buttons.size(), buttonsBefore + 2);
    m_mainWindowButton = buttons[buttonsBefore];
    m_connectButton = buttons[buttonsBefore + 1];
    m_hideEstimatedItem = host().contextMenus().at(menusBefore).items.at(0);
}

void HostWindowPluginTest::TearDown()
{
    if (plugin)
        plugin->stop();
    plugin.reset();
    setHwndBridge({});
    host().setMainWindowHandle(0);
}
