#pragma once

#include <QString>

class QCoreApplication;

// The host application's command line.
struct HostOptions
{
    QString pluginDir;
    QString modelPath;
    // When set, the window is saved to this PNG file shortly after start and the host closes.
    QString screenshotPath;

    // Exits with a usage message when a required option is missing.
    static HostOptions parse(const QCoreApplication &application);
};
