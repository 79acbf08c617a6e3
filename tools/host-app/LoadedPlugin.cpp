/*
 * Holds one plug-in library: load opens it with dlopen, creates the plug-in through its exported
 * createPlugin and initialises it with the plug-in folder. unload stops and deletes the plug-in,
 * then closes the library. The destructor calls unload, so whatever a failed load left behind is
 * released too.
 */
#include "LoadedPlugin.h"

#include <dlfcn.h>

#include <string>

LoadedPlugin::~LoadedPlugin()
{
    unload();
}

QString LoadedPlugin::load(const QString &libraryPath, const QString &pluginDir)
{
    // RTLD_NOW resolves every symbol now, so a missing one fails here. RTLD_LOCAL keeps the
    // library's symbols out of the way of libraries loaded later.
    m_library = dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return QString::fromLocal8Bit(dlerror());
    using CreatePlugin = plugins::IPlugin *(*)();
    const auto createPlugin = reinterpret_cast<CreatePlugin>(dlsym(m_library, "createPlugin"));
    if (!createPlugin)
        return QStringLiteral("The library has no createPlugin");
    m_plugin = createPlugin();
    // The wide string stays alive while initialize reads its c_str.
    const std::wstring directory = pluginDir.toStdWString();
    if (!m_plugin->initialize(directory.c_str()))
        return QStringLiteral("The plug-in did not initialise");
    return QString();
}

void LoadedPlugin::unload()
{
    // The plug-in is stopped and deleted before dlclose, because its code lives in the library.
    if (m_plugin) {
        m_plugin->stop();
        delete m_plugin;
        m_plugin = nullptr;
    }
    if (m_library) {
        dlclose(m_library);
        m_library = nullptr;
    }
}
