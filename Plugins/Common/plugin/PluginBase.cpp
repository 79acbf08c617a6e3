/*
 * Connects the host's plug-in interface to a product delegate. The constructor sets up COM, the
 * locale codec, the log handler and background work. initialize runs start, which logs a banner,
 * fetches the host application, loads the translation, sets the process-wide translate and
 * showError functors, attaches the project-close and selection sinks, and only then initialises
 * the delegate and hands it the current selection. Host calls and sink signals each run through
 * runAtHostBoundary with a label and a report mode. stop shuts the delegate down, stops background
 * work and drops the application sink, in that order.
 */
#include "PluginBase.h"

#include "ComErrorHandler.h"
#include "HostApplication.h"
#include "HostBoundary.h"
#include "HostStrings.h"
#include "PluginDelegate.h"
#include "PluginFunctors.h"
#include "PluginLog.h"
#include "PluginMessageHandler.h"
#include "ShowErrorFunctor.h"
#include "TolvoApplicationEventsHandler.h"
#include "TolvoSelectionEventHandler.h"
#include "TranslatorLoader.h"

#include <BackgroundWork.h>
#include <LogText.h>

#include <QDateTime>
#include <QTextCodec>
#include <QTranslator>

#include <comdef.h>
#include <objbase.h>

namespace {

const char *const bannerLine =
    "*************************************************************************************";

void logUnreadSelection(const QString &reason)
{
    qCWarning(pluginVorinLog).noquote()
        << "Could not read the current selection:" << LogText::oneLine(reason);
}

} // namespace

PluginBase::PluginBase(std::unique_ptr<PluginDelegate> delegate)
    : m_delegate(std::move(delegate))
{
    // Joins the constructing thread to a single-threaded COM apartment; the destructor's
    // CoUninitialize is its counterpart.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // From here on, Qt's locale conversions of text treat bytes as UTF-8.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    m_messageHandler = std::make_unique<PluginMessageHandler>();
    // An earlier plug-in object of this library may have stopped the background work.
    WebService::startBackgroundWork();
}

PluginBase::~PluginBase()
{
    CoUninitialize();
    m_selectionSink.reset();
    m_applicationSink.reset();
    m_translator.reset();
    m_delegate.reset();
    m_messageHandler.reset();
}

bool PluginBase::initialize(const wchar_t *pluginDir)
{
    bool started = false;
    // If start throws, started stays false and the host sees a failed initialisation; a null
    // directory is passed on as an empty string.
    runAtHostBoundary("Plugin initialize", BoundaryReport::Log, [&] {
        started = start(pluginDir ? std::wstring(pluginDir) : std::wstring());
    });
    return started;
}

void PluginBase::stop()
{
    runAtHostBoundary("Plugin stop", BoundaryReport::Log, [this] { m_delegate->shutdown(); });
    // The host unloads the library right after this returns: whatever the delegate did, no
    // background task, queued result or deferred delete of ours may outlive the stop.
    runAtHostBoundary("Plugin stop", BoundaryReport::Log, [] { WebService::stopBackgroundWork(); });
    // Only the application sink is dropped here; the selection sink, translator and delegate
    // remain until destruction.
    runAtHostBoundary("Plugin stop", BoundaryReport::Log, [this] {
        m_applicationSink.reset();
        logStopBanner();
    });
}

bool PluginBase::start(const std::wstring &pluginDir)
{
    // The banner comes first, so a start that fails later still shows up in the log under its
    // banner.
    logStartBanner();
    // From here on, _com_error raising for failed HRESULTs of the host's smart pointers goes
    // through comErrorHandler.
    _set_com_error_handler(comErrorHandler);
    const Tolvo::IApplicationPtr application = hostApplication();
    // With no host application, start fails before anything is attached, so stop and the
    // destructor find empty sinks.
    if (!application)
        return false;
    if (!loadTranslation(application, pluginDir))
        return false;
    // The functor holds its own reference to the translator, so it keeps working after
    // m_translator itself is reset.
    translate = makeTranslateFunctor(m_translator);
    // The error title is translated once, here, before any error can be shown.
    showError = makeShowErrorFunctor(toBstr(translate("global", "Error")));
    // The sinks must exist before passCurrentSelection, which uses m_selectionSink without
    // checking it.
    attachEventSinks(application);
    // A non-empty ErrorCode from the delegate means failure; the sinks already attached stay until
    // stop or the destructor releases them.
    if (m_delegate->initialize(pluginDir.c_str()))
        return false;
    passCurrentSelection();
    return true;
}

void PluginBase::passCurrentSelection()
{
    // The delegate starts with the selection the user already has. The buttons are in the
    // host by now and cannot be taken back, so a failed read only leaves the selection to the
    // host's next selection event.
    try {
        // The selection is read through the same sink object that serves the host's selection
        // events.
        m_selectionSink->onSelectionChanged();
    } catch (const std::exception &error) {
        logUnreadSelection(QString::fromUtf8(error.what()));
    } catch (const _com_error &error) {
        // The host's id array could not be copied or locked.
        logUnreadSelection(QString::fromUtf8(error.ErrorMessage()));
    }
}

bool PluginBase::loadTranslation(const Tolvo::IApplicationPtr &application,
                                 const std::wstring &pluginDir)
{
    // The host's locale text is handed to the delegate as UTF-8 to choose the translation file.
    const std::string locale = toQString(application->GetLocale().GetBSTR()).toStdString();
    m_translator = loadTranslator(m_delegate->translationFile(locale), pluginDir);
    // A null translator from loadTranslator makes start fail.
    return m_translator != nullptr;
}

void PluginBase::attachEventSinks(const Tolvo::IApplicationPtr &application)
{
    m_applicationSink = std::make_unique<TolvoApplicationEventsHandler>(application);
    // A project about to close resets the delegate, and a failure there is reported with
    // LogAndShow rather than the Log used for the host's own calls.
    connect(m_applicationSink.get(), &TolvoApplicationEventsHandler::projectAboutToClose, this,
            [this] {
                runAtHostBoundary("Project closing", BoundaryReport::LogAndShow,
                                  [this] { m_delegate->reset(); });
            });

    // The selection sink is built on the application's selection object.
    m_selectionSink = std::make_unique<TolvoSelectionEventHandler>(application->GetSelection());
    connect(m_selectionSink.get(), &TolvoSelectionEventHandler::objectSelected, this,
            [this](std::vector<TolvoObjectId> ids) {
                // The ids are captured by reference and moved into the delegate, so this one call
                // consumes the vector.
                runAtHostBoundary("Selection change", BoundaryReport::LogAndShow,
                                  [&] { m_delegate->onSelectionChanged(std::move(ids)); });
            });
}

void PluginBase::logStartBanner()
{
    qCInfo(pluginVorinLog) << bannerLine;
    qCInfo(pluginVorinLog) << "Plugin" << m_delegate->name() << "started.";
    qCInfo(pluginVorinLog) << "Plugin version:" << m_delegate->version();
    qCInfo(pluginVorinLog) << "Data/time:" << QDateTime::currentDateTime();
    qCInfo(pluginVorinLog) << bannerLine;
}

void PluginBase::logStopBanner()
{
    qCInfo(pluginVorinLog) << bannerLine;
    qCInfo(pluginVorinLog) << m_delegate->name() << "stoped.";
    qCInfo(pluginVorinLog) << "Data/time:" << QDateTime::currentDateTime();
    qCInfo(pluginVorinLog) << "Good luck!";
    qCInfo(pluginVorinLog) << bannerLine;
}
