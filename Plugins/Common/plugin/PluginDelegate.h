#pragma once

#include <ErrorCode.h>
#include <TolvoTypes.h>

#include <boost/optional.hpp>

#include <string>
#include <vector>

// What the generic plug-in shell asks of the concrete plug-in.
class PluginDelegate
{
public:
    virtual ~PluginDelegate() = default;

    virtual std::string name() = 0;
    virtual std::string version() = 0;
    // The file name of the translation to load for the host's locale.
    virtual std::string translationFile(std::string locale) = 0;
    // Empty on success.
    virtual boost::optional<ErrorCode> initialize(const wchar_t *pluginDir) = 0;
    virtual void shutdown() = 0;
    // The host project is about to close.
    virtual void reset() = 0;
    virtual void onSelectionChanged(std::vector<TolvoObjectId> &&ids) = 0;
};
