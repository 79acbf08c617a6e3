#pragma once

#include <PluginBase.h>

// The plug-in that createPlugin hands to the host: the shell with this plug-in's delegate.
class PluginVorin final : public PluginBase
{
public:
    PluginVorin();
};
