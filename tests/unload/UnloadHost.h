#pragma once

#include <IPlugin.h>

#include <StandInHost.h>

#include <QString>
#include <QWidget>

#include <memory>

// Host::StandInHost of the whole process: the plug-in finds the host application once per load.
Host::StandInHost &standInHost();

// The plug-in as the host application holds it: its library loaded with dlopen, started in a
// host with a real main window, and at the close stopped, destroyed and unloaded.
class UnloadHost final
{
public:
    UnloadHost();
    ~UnloadHost();

    UnloadHost(const UnloadHost &) = delete;
    UnloadHost &operator=(const UnloadHost &) = delete;

    static QString libraryPath();
    // Whether the plug-in library's code is mapped into this process.
    static bool libraryMapped();

    // Loads and starts the plug-in; false when any step fails.
    bool load();
    // Closes as the host application does (the project closes, then the plug-in is stopped,
    // destroyed and unloaded); returns how long it took, in milliseconds.
    qint64 close();

    Host::ActionState &connectButton() const { return *m_connectButton; }
    Host::ActionState &mainWindowButton() const { return *m_mainWindowButton; }
    Host::ActionState &hideEstimatedItem() const { return *m_hideEstimatedItem; }

private:
    QWidget m_window;
    void *m_library = nullptr;
    plugins::IPlugin *m_plugin = nullptr;
    std::shared_ptr<Host::ActionState> m_mainWindowButton;
    std::shared_ptr<Host::ActionState> m_connectButton;
    std::shared_ptr<Host::ActionState> m_hideEstimatedItem;
};
