#pragma once

#include "PluginLibrary.h"

#include <ServiceRunner.h>
#include <StandInHost.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// How long a step that waits for the service may take.
constexpr int stepTimeoutMs = 15000;

// One host for the process, as the plug-in finds the host application once per load.
Host::StandInHost &host();

// The visible top-level window that is, or holds, the widget of that object name.
QWidget *visibleWindowWith(const char *objectName);

// The plug-in loaded into the stand-in host, whose real main window owns and places the
// plug-in's windows, with a stand-in service on 127.0.0.1 to connect to. The plug-in is started
// as the host starts it, in a Russian host, and stopped after each test.
class HostWindowPluginTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // What the host is like when it starts the plug-in; nothing special by default.
    virtual void beforeStart() {}

    // Logs in through the shown connection dialog with the service's credentials, chooses the
    // construction project of that row and waits until the dialog has closed.
    void logInAndChoose(QWidget *dialog, int projectRow);

    const QWidget &hostWindow() const { return m_hostWindow; }
    Host::ActionState &mainWindowButton() const { return *m_mainWindowButton; }
    Host::ActionState &connectButton() const { return *m_connectButton; }
    Host::ActionState &hideEstimatedItem() const { return *m_hideEstimatedItem; }

    ServiceRunner service;
    PluginLibrary library{QStringLiteral(VORIN_PLUGIN_DIR "/PluginVorin.kpx")};
    PluginLibrary::Plugin plugin;

private:
    QWidget m_hostWindow;
    std::shared_ptr<Host::ActionState> m_mainWindowButton;
    std::shared_ptr<Host::ActionState> m_connectButton;
    std::shared_ptr<Host::ActionState> m_hideEstimatedItem;
};
