#include "PluginVorinDelegate.h"

#include "CreateWebServiceConnectionController.h"
#include "ModelExplorerWidget.h"
#include "VorinProject.h"

#include <HostApplication.h>
#include <HostBoundary.h>
#include <HostStrings.h>
#include <HostWindow.h>
#include <LevelNameCache.h>
#include <LogText.h>
#include <PluginFunctors.h>
#include <PluginLog.h>
#include <PluginSettings.h>
#include <ProjectSettingsError.h>
#include <TolvoUIExtentionButton.h>
#include <TolvoUIExtentionContextMenuItem.h>

#include <atlsafe.h>
#include <objbase.h>

#include <stdexcept>

namespace {

// The icons lie beside the plug-in; the host's directory is joined as it is given.
_bstr_t iconPath(const QString &pluginDir, const char *fileName)
{
    return toBstr(pluginDir + QLatin1Char('/') + QLatin1String(fileName));
}

_bstr_t translated(const char *sourceText)
{
    return toBstr(translate("global", sourceText));
}

// The reason of a failure with the project's settings in the user's language.
QString settingsFailureText(const std::exception &error)
{
    if (const auto *const settingsError = dynamic_cast<const ProjectSettingsError *>(&error))
        return settingsError->userText();
    return translate("PluginSettings", error.what());
}

} // namespace

PluginVorinDelegate::PluginVorinDelegate() = default;

PluginVorinDelegate::~PluginVorinDelegate() = default;

std::string PluginVorinDelegate::name()
{
    return "PluginVorin";
}

std::string PluginVorinDelegate::version()
{
    return "2.13.0-trunk-210";
}

std::string PluginVorinDelegate::translationFile(std::string locale)
{
    // Only the exact host locale name selects Russian; every other locale gets English.
    return locale == "ru_RU" ? "modelexplorerplugin_ru.qm" : "modelexplorerplugin_en.qm";
}

boost::optional<ErrorCode> PluginVorinDelegate::initialize(const wchar_t *pluginDir)
{
    const Tolvo::IUIPtr ui = hostApplication()->GetUI();
    const QString directory = wideToQString(pluginDir);

    // Each command is served as soon as the host shows it: the host cannot take a button back
    // when a later one fails.
    m_modelExplorerButton = std::make_unique<TolvoUIExtentionButton>(
        ui, translated("Show Z9 Vorin Plugin"), translated("Show Z9 Vorin Plugin Main Dialog"),
        iconPath(directory, "VorinOpenPlugin.png"), false);
    QObject::connect(m_modelExplorerButton.get(), &TolvoUIExtentionButton::clicked, this,
                     &PluginVorinDelegate::onModelExplorerButtonClicked);
    m_connectButton = std::make_unique<TolvoUIExtentionButton>(
        ui, translated("Connect to Z9 Vorin"), translated("Connect to Z9 Vorin Web Service"),
        iconPath(directory, "VorinConnectWebService.png"), true);
    QObject::connect(m_connectButton.get(), &TolvoUIExtentionButton::clicked, this,
                     &PluginVorinDelegate::onAuthenticateVorinServiceButtonClicked);

    // A fresh id at every start; the host keys the context menus of extensions by it.
    GUID menuId{};
    CoCreateGuid(&menuId);
    m_hideEstimatedItem = std::make_unique<TolvoUIExtentionContextMenuItem>(
        ui, menuId, translated("Hide estimated objects"), _bstr_t(""));
    QObject::connect(m_hideEstimatedItem.get(), &TolvoUIExtentionContextMenuItem::clicked, this,
                     &PluginVorinDelegate::onHideEstimatedClicked);

    m_loadPolicy = readLoadAssignedStandardsPolicy(m_loadPolicy);
    m_loadPolicyRead = true;
    return boost::none;
}

void PluginVorinDelegate::shutdown()
{
    // A start that failed before the policy was read must not replace the user's setting with
    // the default.
    if (m_loadPolicyRead)
        writeLoadAssignedStandardsPolicy(m_loadPolicy);
    m_connectButton.reset();
    m_modelExplorerButton.reset();
    m_hideEstimatedItem.reset();
    m_modelExplorer.reset();
    // The host unloads the library after the stop: no window of ours, with its timers, may stay.
    m_connectionController.reset();
}

void PluginVorinDelegate::reset()
{
    if (m_modelExplorer) {
        m_modelExplorer->close();
        m_modelExplorer.reset();
    }
    // The dialog works on the closing project's settings, so it goes with them.
    m_connectionController.reset();
    m_project.reset();
    m_settings.reset();
    // Level names are cached per host project; the next project must not show these.
    PropertyBuilder::clearLevelNameCache();
    if (m_modelExplorerButton)
        m_modelExplorerButton->disable();
    if (m_connectButton)
        m_connectButton->enable();
}

// Without a main window nobody shows the selection.
void PluginVorinDelegate::onSelectionChanged(std::vector<TolvoObjectId> &&ids)
{
    if (m_modelExplorer)
        m_modelExplorer->onTolvoObjectsSelected(std::move(ids));
}

void PluginVorinDelegate::onModelExplorerButtonClicked()
{
    // The click arrives inside a host event, which no exception may reach.
    runAtHostBoundary("Show Z9 Vorin Plugin", BoundaryReport::LogAndShow,
                      [this] { openModelExplorer(); });
}

void PluginVorinDelegate::openModelExplorer()
{
    if (!m_project || !m_settings || !m_connection) {
        showError(translate("global", "Failed to connect web service"));
        return;
    }
    // The old window goes before the new one starts its loads.
    m_modelExplorer.reset();
    m_modelExplorer = std::make_unique<ModelExplorerWidget>(m_project.get(), &*m_connection);
    m_modelExplorer->showWindow();
}

void PluginVorinDelegate::onHideEstimatedClicked()
{
    runAtHostBoundary("Hide estimated objects", BoundaryReport::LogAndShow,
                      [this] { hideEstimatedObjects(); });
}

void PluginVorinDelegate::hideEstimatedObjects()
{
    if (!m_modelExplorer)
        return;
    const std::vector<TolvoObjectId> ids = m_modelExplorer->estimatedObjectIds();
    if (ids.empty())
        return;
    ATL::CComSafeArray<LONG> objectIds(static_cast<ULONG>(ids.size()));
    for (std::size_t index = 0; index < ids.size(); ++index)
        objectIds.SetAt(static_cast<LONG>(index), ids[index]);
    const Tolvo::IModelViewPtr view(hostApplication()->GetActiveView());
    if (!view) {
        qCDebug(pluginVorinLog) << "Could not query IModelViewPtr";
        return;
    }
    view->SetVisibility(objectIds, VARIANT_FALSE);
}

void PluginVorinDelegate::onAuthenticateVorinServiceButtonClicked()
{
    // The click arrives inside a host event, which no exception may reach.
    runAtHostBoundary("Connect to Z9 Vorin", BoundaryReport::LogAndShow,
                      [this] { openConnectionDialog(); });
}

void PluginVorinDelegate::openConnectionDialog()
{
    if (!m_settings) {
        try {
            m_settings = std::make_unique<PluginSettings>(hostApplication()->GetProject());
        } catch (const std::exception &error) {
            qCCritical(pluginVorinLog).noquote()
                << "Create PluginSettings error:"
                << LogText::oneLine(QString::fromUtf8(error.what()));
            // Without settings there is nothing to connect with; the user learns why (a project
            // without a level has nowhere to keep them).
            showErrorAtBoundary("Connect to Z9 Vorin",
                                translate("global", "Cannot connect to Z9 Vorin: the project "
                                                    "settings could not be created.") +
                                    QLatin1Char('\n') + settingsFailureText(error));
            return;
        }
    }
    // The previous dialog goes first: it works on the settings, which a failure below drops.
    m_connectionController.reset();
    try {
        m_connectionController =
            std::make_unique<CreateWebServiceConnectionController>(m_settings.get());
    } catch (const ProjectSettingsError &error) {
        // The dialog could not read the settings it shows; the next click makes them anew,
        // which repairs what the host lost.
        m_settings.reset();
        showErrorAtBoundary("Connect to Z9 Vorin", error.userText());
        return;
    }
    QObject::connect(m_connectionController.get(), &CreateWebServiceConnectionController::connected,
                     this, &PluginVorinDelegate::onConnectedToVorinWebService);
    attachToHostWindow(m_connectionController->dialog());
}

void PluginVorinDelegate::onConnectedToVorinWebService(WebService::CommandFactory factory)
{
    m_connection = std::move(factory);
    // The dialog's state machine emits this; a failing host call must stop here.
    runAtHostBoundary("Connected to Z9 Vorin", BoundaryReport::LogAndShow, [this] {
        if (m_modelExplorerButton)
            m_modelExplorerButton->enable();
        if (m_connectButton)
            m_connectButton->disable();
    });
    runAtHostBoundary("Vorin project load", BoundaryReport::Log, [this] { createProject(); });
}

void PluginVorinDelegate::createProject()
{
    m_project.reset();
    // On failure the buttons stay switched: the connection itself stands.
    try {
        if (!m_settings)
            throw std::runtime_error("the host project has no settings");
        m_project = std::make_unique<VorinProject>(&*m_connection, *m_settings, m_loadPolicy);
    } catch (const ProjectSettingsError &error) {
        showErrorAtBoundary("Vorin project load",
                            translate("global", "Vorin project load error: ") + error.userText());
    } catch (const std::exception &error) {
        showErrorAtBoundary("Vorin project load",
                            translate("global", "Vorin project load error: ") +
                                QString::fromUtf8(error.what()));
    }
}
