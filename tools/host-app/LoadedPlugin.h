#pragma once

#include <IPlugin.h>

#include <QString>

// A plug-in library as the host holds it: loaded with dlopen, its plug-in object created with
// createPlugin, initialised, and at the end stopped, destroyed and unloaded.
class LoadedPlugin final
{
public:
    LoadedPlugin() = default;
    ~LoadedPlugin();

    LoadedPlugin(const LoadedPlugin &) = delete;
    LoadedPlugin &operator=(const LoadedPlugin &) = delete;

    // Loads the library and initialises its plug-in with `pluginDir`; the returned text is
    // empty on success and says what went wrong otherwise.
    QString load(const QString &libraryPath, const QString &pluginDir);
    // Stops and destroys the plug-in and unloads the library; nothing when none is loaded.
    void unload();

private:
    void *m_library = nullptr;
    plugins::IPlugin *m_plugin = nullptr;
};
