#pragma once

#include <QLoggingCategory>

// The one logging category of the plug-in: every library of it logs here.
Q_DECLARE_LOGGING_CATEGORY(pluginVorinLog)
