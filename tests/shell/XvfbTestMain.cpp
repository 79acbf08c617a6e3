#include "XvfbServer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string unavailable;

} // namespace

const std::string &xServerUnavailable()
{
    return unavailable;
}

// The main of tests that read what the X11 window system knows of the plug-in's windows: they
// run on an X server of their own, started before the application connects to it. Without one
// the application runs off screen and the tests say why they skip. The plug-in's data folder
// lives in a home of the test's own, as an installed host would have it.
int main(int argc, char **argv)
{
    XvfbServer server;
    if (server.isRunning()) {
        qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
        // Off screen when Qt's X11 platform cannot be loaded or cannot connect.
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt would look for a desktop session's message bus, also through the new display; the
    // windows need none.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QDir().mkpath(home.path() + QStringLiteral("/data/Tolvo Software"));

    QApplication application(argc, argv);
    if (!server.isRunning())
        unavailable = server.failure();
    else if (QGuiApplication::platformName() != QLatin1String("xcb"))
        unavailable = "Qt could not show its windows on Xvfb's display " + server.display();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
