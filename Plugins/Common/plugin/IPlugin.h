#pragma once

// The contract between the host and a plug-in: the host obtains an IPlugin from the library's
// createPlugin, initialises it once with the plug-in's directory, stops it, then destroys it.
namespace plugins {

class IPlugin
{
public:
    virtual ~IPlugin() = default;
    // `pluginDir` is the plug-in's directory, null-terminated; true when the plug-in is ready.
    virtual bool initialize(const wchar_t *pluginDir) = 0;
    virtual void stop() = 0;
};

} // namespace plugins
