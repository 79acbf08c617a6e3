/*
 * Defines the category "PluginVorin" that the header declares.
 */
#include "PluginLog.h"

Q_LOGGING_CATEGORY(pluginVorinLog, "PluginVorin")
