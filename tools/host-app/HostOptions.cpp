/*
 * Reads the host's command line. --plugin-dir and --model are required, --screenshot is optional
 * and gives an empty string when unset. QCommandLineParser handles --help and unknown options
 * itself.
 */
#include "HostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

HostOptions HostOptions::parse(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in host: shows a building model and runs PluginVorin.kpx on it."));
    parser.addHelpOption();
    const QCommandLineOption pluginDir(QStringLiteral("plugin-dir"),
                                       QStringLiteral("Folder of PluginVorin.kpx."),
                                       QStringLiteral("dir"));
    const QCommandLineOption model(
        QStringLiteral("model"), QStringLiteral("Building model (JSON)."), QStringLiteral("file"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the window to a PNG file after start, then close."),
        QStringLiteral("file"));
    parser.addOptions({pluginDir, model, screenshot});
    // Exits the process for --help or for an option it does not know.
    parser.process(application);
    if (!parser.isSet(pluginDir) || !parser.isSet(model)) {
        // showHelp prints the usage and exits with status 1, so the return below is reached only
        // with both options set.
        parser.showHelp(1);
    }
    return {parser.value(pluginDir), parser.value(model), parser.value(screenshot)};
}
