#pragma once

#include "CommandFactory.h"

#include <QObject>
#include <QStateMachine>
#include <QString>

#include <boost/optional.hpp>

#include <memory>

class AuthenticateVorinServiceWidget;
class PluginSettings;
class QStackedWidget;
class QState;
class QWidget;
class SelectVorinProjectWidget;
class WaitingSpinnerWidget;

// Runs the connection dialog: the user signs in to the estimating service, then picks the
// service's construction project, which is set on the service together with the host project's
// UUID. The address, user name and chosen project are stored in the plug-in settings; at the
// end the ready command factory goes out through connected().
class CreateWebServiceConnectionController final : public QObject
{
    Q_OBJECT

public:
    // Builds the dialog (not yet shown) and starts the state machine. The settings must outlive
    // the controller.
    explicit CreateWebServiceConnectionController(PluginSettings *settings,
                                                  QObject *parent = nullptr);
    ~CreateWebServiceConnectionController() override;

    // The top-level dialog window, owned by the controller.
    QWidget *dialog() const { return m_dialog.get(); }

signals:
    // Emitted once, after the chosen construction project has been set on the service.
    void connected(WebService::CommandFactory factory);
    void connectionFailed(QString message);
    void webServiceOperationFailed();
    void webServiceOperationSucceeded();
    void proceed();

private:
    enum Page { LoginPage = 0, SpinnerPage = 1, ProjectPage = 2 };

    void buildDialog();
    QState *buildAuthenticationGroup();
    QState *buildProjectGroup();

    void showPage(Page page);
    void authenticate();
    void onAuthenticated(boost::variant<WebService::CommandFactory, ErrorCode> result);
    void showAuthenticationError();
    void requestBuildingObjects();
    void onBuildingObjectsReceived(
        boost::variant<std::vector<WebService::BuildingObjectInfo>, ErrorCode> result);
    void setBuildingObject();
    void onBuildingObjectSet(const QString &chosenId);
    void showServiceError();
    void finish();
    void fail(const char *prefix, const ErrorCode &error);

    std::unique_ptr<QWidget> m_dialog;
    QStackedWidget *m_pages = nullptr;
    QStateMachine m_machine;
    boost::optional<QString> m_lastError;
    boost::optional<WebService::CommandFactory> m_connection;
    boost::optional<QString> m_buildingObjectId;
    PluginSettings *const m_settings;

    // Read from the settings once, when the dialog opens.
    QString m_tolvoProjectUuid;
    QString m_vorinProjectUuid;

    // The pages, owned by the page stack.
    AuthenticateVorinServiceWidget *m_loginForm = nullptr;
    WaitingSpinnerWidget *m_spinner = nullptr;
    SelectVorinProjectWidget *m_projectChooser = nullptr;
};
