#pragma once

#include "IPlugin.h"

#include <Tolvo.h>

#include <QObject>
#include <QtPlugin>

#include <memory>
#include <string>

class PluginDelegate;
class PluginMessageHandler;
class QTranslator;
class TolvoApplicationEventsHandler;
class TolvoSelectionEventHandler;

Q_DECLARE_INTERFACE(plugins::IPlugin, "plugins::IPlugin")

// The plug-in as the host sees it: starts and stops the shell (COM, log, translation, the host
// event sinks) and hands everything product-specific to its delegate.
class PluginBase
    : public QObject
    , public plugins::IPlugin
{
    Q_OBJECT
    Q_INTERFACES(plugins::IPlugin)

public:
    explicit PluginBase(std::unique_ptr<PluginDelegate> delegate);
    ~PluginBase() override;

    bool initialize(const wchar_t *pluginDir) override;
    void stop() override;

private:
    bool start(const std::wstring &pluginDir);
    bool loadTranslation(const Tolvo::IApplicationPtr &application, const std::wstring &pluginDir);
    void attachEventSinks(const Tolvo::IApplicationPtr &application);
    void passCurrentSelection();
    void logStartBanner();
    void logStopBanner();

    std::unique_ptr<PluginDelegate> m_delegate;
    std::shared_ptr<QTranslator> m_translator;
    std::unique_ptr<TolvoApplicationEventsHandler> m_applicationSink;
    std::unique_ptr<TolvoSelectionEventHandler> m_selectionSink;
    // Installed once COM and the codec are set up; gone last, so the log serves the whole life
    // of the plug-in and no thread is inside it when the host unloads the library.
    std::unique_ptr<PluginMessageHandler> m_messageHandler;
};
