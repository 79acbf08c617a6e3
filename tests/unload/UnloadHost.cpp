/*
 * Loads the plug-in library with dlopen, then creates and initialises the plug-in against a host
 * object and finds the buttons and menu item it added. close() stops and deletes the plug-in, then
 * dlcloses the library. The host object is a function-local static shared by every UnloadHost, so
 * the constructor resets its model, message boxes and locale each time. libraryMapped() reads the
 * process's memory map to decide whether the unload happened.
 */
#include "UnloadHost.h"

#include "QtWindowBridge.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <set>

Host::StandInHost &standInHost()
{
    static Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    return host;
}

UnloadHost::UnloadHost()
{
    Host::StandInHost &host = standInHost();
    host.loadModel(QStringLiteral(VORIN_SAMPLE_MODEL));
    host.clearMessageBoxes();
    host.setLocale(QStringLiteral("ru_RU"));
    m_window.setGeometry(200, 120, 640, 480);
    m_window.show();
    host.setMainWindowHandle(static_cast<LONG_PTR>(m_window.winId()));
    setHwndBridge(qtWindowBridge());
}

UnloadHost::~UnloadHost()
{
    close();
    setHwndBridge({});
    standInHost().setMainWindowHandle(0);
}

QString UnloadHost::libraryPath()
{
    return QFileInfo(QStringLiteral(VORIN_PLUGIN_DIR "/PluginVorin.kpx")).canonicalFilePath();
}

bool UnloadHost::libraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // An unreadable map counts as mapped, so the tests fail on it rather than pass.
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    // Only the loader maps the library's code executable. A sanitizer's symbolizer maps the file
    // read-only to read its debug information and keeps it, which says nothing about the unload.
    const QString path = libraryPath();
    while (!maps.atEnd()) {
        const QString line = QString::fromUtf8(maps.readLine()).trimmed();
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Lines with six fields carry a path, and the second field holds the permissions.
        if (fields.size() >= 6 && fields.at(1).contains(QLatin1Char('x')) && line.endsWith(path))
            return true;
    }
    return false;
}

bool UnloadHost::load()
{
    Host::StandInHost &host = standInHost();
    // RTLD_LOCAL keeps the library's symbols out of the global lookup scope.
    m_library = dlopen(libraryPath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return false;
    using CreatePlugin = plugins::IPlugin *(*)();
    const auto createPlugin = reinterpret_cast<CreatePlugin>(dlsym(m_library, "createPlugin"));
    if (!createPlugin)
        return false;
    const std::size_t buttonsBefore = host.primaryPanelButtons().size();
    std::set<QUuid> menusBefore;
    for (const Host::ContextMenuRecord &menu : host.contextMenus())
        menusBefore.insert(menu.menuId);
    m_plugin = createPlugin();
    if (!m_plugin->initialize(QStringLiteral(VORIN_PLUGIN_DIR).toStdWString().c_str()))
        return false;
    const auto buttons = host.primaryPanelButtons();
    // Exactly two new buttons are expected, the main window's first and the connection's second;
    // any other count fails the load.
    if (buttons.size() != buttonsBefore + 2)
        return false;
    m_mainWindowButton = buttons[buttonsBefore];
    m_connectButton = buttons[buttonsBefore + 1];
    // The host keeps its context menus by id; the plug-in's is the one that is new.
    for (const Host::ContextMenuRecord &menu : host.contextMenus())
        if (menusBefore.count(menu.menuId) == 0 && !menu.items.empty())
            m_hideEstimatedItem = menu.items.front();
    return m_hideEstimatedItem != nullptr;
}

qint64 UnloadHost::close()
{
    QElapsedTimer clock;
    clock.start();
    if (m_plugin) {
        // The project-closing notice goes out before stop. The library is closed only after the
        // plug-in object is deleted, because that object's code lives in the library.
        standInHost().fireProjectAboutToClose();
        m_plugin->stop();
        delete m_plugin;
        m_plugin = nullptr;
    }
    if (m_library) {
        dlclose(m_library);
        m_library = nullptr;
    }
    return clock.elapsed();
}
