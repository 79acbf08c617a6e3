#pragma once

#include "CommandFactory.h"
#include "PluginSettings.h"
#include "ServiceData.h"
#include "ServiceRunner.h"

#include <StandInHost.h>

#include <QString>

#include <memory>

class ModelExplorerWidget;
class QLineEdit;
class QPushButton;
class QTreeView;
class VorinProject;

// The main window as the delegate opens it, over the stand-in service with the given data and
// the stand-in host with one level and one wall (id 5), shown and ready for the user's actions.
class MainWindowRig final
{
public:
    // The data's first construction project must have an estimate document.
    explicit MainWindowRig(VorinService::ServiceData data);
    ~MainWindowRig();
    MainWindowRig(const MainWindowRig &) = delete;
    MainWindowRig &operator=(const MainWindowRig &) = delete;

    // False when the window did not become ready within a minute.
    bool ready() const;
    // Closes the window and opens a new one on the same service and host, returning as soon as
    // it is ready, before the GUI thread has run what its readiness left for later.
    void reopen();

    ModelExplorerWidget &window() const { return *m_window; }
    QLineEdit &searchField() const;
    QPushButton &button(const QString &toolTip) const;
    QTreeView &catalogView() const;

private:
    void open();

    ServiceRunner m_runner;
    Host::StandInHost m_host;
    PluginSettings m_settings;
    WebService::CommandFactory m_factory;
    std::unique_ptr<VorinProject> m_project;
    std::unique_ptr<ModelExplorerWidget> m_window;
};

// Runs the GUI thread's events that the last action left, as the event loop does before the next.
void finishPendingEvents();

// The first construction project of the data with one empty estimate document, so that the
// window opens on it.
VorinService::ServiceData withDocument(VorinService::ServiceData data);
