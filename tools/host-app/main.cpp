#include "HostMainWindow.h"
#include "HostMessageBox.h"
#include "HostOptions.h"
#include "LoadedPlugin.h"
#include "QtWindowBridge.h"

#include <StandInHost.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

namespace {

// An installed host has its data folder, where the plug-in keeps its log and settings.
void createDataFolder()
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Tolvo Software"));
}

void saveScreenshotLater(HostMainWindow &window, const QString &path)
{
    // The window is the timer's context, so the shot is skipped if it is gone. close() goes
    // through closing like a user's close, so the plug-in is unloaded the same way.
    QTimer::singleShot(1500, &window, [&window, path] {
        if (!window.grab().save(path))
            std::fprintf(stderr, "Could not save %s\n", qPrintable(path));
        window.close();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const HostOptions options = HostOptions::parse(application);
    createDataFolder();

    Host::StandInHost host(options.modelPath);
    // The bridge is set before any window is shown or the plug-in is loaded.
    setHwndBridge(qtWindowBridge());

    HostMainWindow window(host);
    window.resize(900, 600);
    window.show();
    host.setMainWindowHandle(static_cast<LONG_PTR>(window.winId()));
    host.onMessageBoxShown(
        [&window](const Host::MessageBoxRecord &record) { showHostMessageBox(&window, record); });
    host.onUserInterfaceChanged([&window] { window.refreshPrimaryPanel(); });
    host.onVisibilityChanged([&window] { window.refreshVisibility(); });

    LoadedPlugin plugin;
    const QString failure =
        plugin.load(options.pluginDir + QStringLiteral("/PluginVorin.kpx"), options.pluginDir);
    window.statusBar()->showMessage(failure.isEmpty() ? QStringLiteral("PluginVorin loaded")
                                                      : QStringLiteral("PluginVorin: ") + failure);

    // The lambda uses host and plugin by reference; both are locals of main that outlive exec.
    QObject::connect(&window, &HostMainWindow::closing, [&host, &plugin] {
        host.fireProjectAboutToClose();
        plugin.unload();
    });
    if (!options.screenshotPath.isEmpty())
        saveScreenshotLater(window, options.screenshotPath);

    const int result = application.exec();
    // Empty callbacks stop the host from calling into the window after exec has returned.
    host.onMessageBoxShown({});
    host.onUserInterfaceChanged({});
    host.onVisibilityChanged({});
    setHwndBridge({});
    return result;
}
