#pragma once

#include <CommandFactory.h>
#include <LoadAssignedStandardsPolicy.h>
#include <PluginDelegate.h>

#include <QObject>

#include <boost/optional.hpp>

#include <memory>

class CreateWebServiceConnectionController;
class ModelExplorerWidget;
class PluginSettings;
class TolvoUIExtentionButton;
class TolvoUIExtentionContextMenuItem;
class VorinProject;

// Everything of the shell that is particular to this plug-in: its name, version and
// translation, its buttons and menu item in the host, and the load policy of the user's machine.
class PluginVorinDelegate final
    : public QObject
    , public PluginDelegate
{
    Q_OBJECT

public:
    PluginVorinDelegate();
    ~PluginVorinDelegate() override;

    std::string name() override;
    std::string version() override;
    std::string translationFile(std::string locale) override;
    boost::optional<ErrorCode> initialize(const wchar_t *pluginDir) override;
    void shutdown() override;
    void reset() override;
    void onSelectionChanged(std::vector<TolvoObjectId> &&ids) override;

public slots:
    void onModelExplorerButtonClicked();
    void onAuthenticateVorinServiceButtonClicked();
    void onHideEstimatedClicked();
    void onConnectedToVorinWebService(WebService::CommandFactory factory);

private:
    void openConnectionDialog();
    void createProject();
    void openModelExplorer();
    void hideEstimatedObjects();

    LoadAssignedStandardsPolicy m_loadPolicy = LoadAssignedStandardsPolicy::On;
    // Only a policy that was read is written back at shutdown.
    bool m_loadPolicyRead = false;
    // Destroyed in reverse order: the menu item, then the main-window button, then connect.
    std::unique_ptr<TolvoUIExtentionButton> m_connectButton;
    std::unique_ptr<TolvoUIExtentionButton> m_modelExplorerButton;
    std::unique_ptr<TolvoUIExtentionContextMenuItem> m_hideEstimatedItem;
    // Destroyed before the settings: the controller writes to them.
    std::unique_ptr<PluginSettings> m_settings;
    boost::optional<WebService::CommandFactory> m_connection;
    // Destroyed before the connection whose factory it uses.
    std::unique_ptr<VorinProject> m_project;
    std::unique_ptr<CreateWebServiceConnectionController> m_connectionController;
    // Destroyed first: it works on the project's documents and the connection's factory.
    std::unique_ptr<ModelExplorerWidget> m_modelExplorer;
};
