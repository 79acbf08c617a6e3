#include "PluginVorin.h"

// The library's one export: the host creates the plug-in through it and destroys the
// returned object through IPlugin's virtual destructor.
extern "C" __attribute__((visibility("default"))) plugins::IPlugin *createPlugin()
{
    return new PluginVorin();
}
