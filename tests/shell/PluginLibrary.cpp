/*
 * Loads the plug-in shared object with dlopen, resolves its createPlugin entry, and unloads it
 * with dlclose in the destructor.
 */
#include "PluginLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

PluginLibrary::PluginLibrary(const QString &path)
    : m_handle(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle) {
        ADD_FAILURE() << "dlopen: " << dlerror();
        return;
    }
    m_createPlugin = reinterpret_cast<plugins::IPlugin *(*)()>(dlsym(m_handle, "createPlugin"));
    if (!m_createPlugin)
        ADD_FAILURE() << "no createPlugin in " << path.toStdString();
}

PluginLibrary::~PluginLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

PluginLibrary::Plugin PluginLibrary::createPlugin() const
{
    // m_createPlugin is null when loading failed, so callers check isLoaded first.
    return Plugin(m_createPlugin());
}
