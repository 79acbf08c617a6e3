#pragma once

#include <IPlugin.h>

#include <QString>

#include <memory>

// The plug-in library loaded the way the host loads it: dlopen, then createPlugin.
class PluginLibrary final
{
public:
    struct PluginDeleter
    {
        void operator()(plugins::IPlugin *plugin) const { delete plugin; }
    };
    using Plugin = std::unique_ptr<plugins::IPlugin, PluginDeleter>;

    // Fails the calling test when the library or its entry cannot be found.
    explicit PluginLibrary(const QString &path);
    ~PluginLibrary();

    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    bool isLoaded() const { return m_createPlugin != nullptr; }
    Plugin createPlugin() const;

private:
    void *m_handle = nullptr;
    plugins::IPlugin *(*m_createPlugin)() = nullptr;
};
