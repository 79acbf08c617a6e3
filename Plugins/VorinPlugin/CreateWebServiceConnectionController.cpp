/*
 * Drives a dialog that signs in to the web service, lists building objects and assigns the chosen
 * one to the current project. The work runs through a QStateMachine with an authentication group
 * followed by a project group. Each working state's entered action shows the spinner and starts a
 * request. Its callback emits webServiceOperationSucceeded, or webServiceOperationFailed through
 * fail() with m_lastError set, and the current state's transitions choose the next state. When the
 * project group reaches its final state, finish() emits connected() only if a connection and a
 * building object id are both held, then closes the dialog.
 */
#include "CreateWebServiceConnectionController.h"

#include "AuthenticateVorinServiceWidget.h"
#include "ErrorText.h"
#include "HostBoundary.h"
#include "HostStrings.h"
#include "LogText.h"
#include "PluginSettings.h"
#include "ProjectSettingsError.h"
#include "SelectVorinProjectWidget.h"
#include "ShowErrorFunctor.h"
#include "WaitingSpinnerWidget.h"

#include <QFinalState>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QSize>
#include <QStackedWidget>
#include <QState>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// The login page's size, and the larger size the dialog animates to when the building object list
// appears.
const QSize credentialsSize(400, 200);
const QSize projectChoiceSize(400, 400);

} // namespace

CreateWebServiceConnectionController::CreateWebServiceConnectionController(PluginSettings *settings,
                                                                           QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // Read before buildDialog(), because the project chooser is constructed with
    // m_vorinProjectUuid.
    m_tolvoProjectUuid = m_settings->value(PluginSettings::TolvoProjectUuid);
    m_vorinProjectUuid = m_settings->value(PluginSettings::VorinProjectUuid);
    buildDialog();

    QState *const authentication = buildAuthenticationGroup();
    QState *const project = buildProjectGroup();
    // Reaching the authentication group's final state emits finished on that group, which enters
    // the project group.
    authentication->addTransition(authentication, &QState::finished, project);
    m_machine.setInitialState(authentication);
    // QStateMachine::start() takes effect once the event loop runs, entering enteringCredentials.
    m_machine.start();
}

// The machine goes before the dialog, so that no state action can reach a page being deleted.
CreateWebServiceConnectionController::~CreateWebServiceConnectionController() = default;

void CreateWebServiceConnectionController::buildDialog()
{
    const QString userName = m_settings->value(PluginSettings::WebServiceUsername);
    const QString url = m_settings->value(PluginSettings::WebServiceUrl);

    // The pages are made without a parent; the page stack adopts them.
    auto loginForm = std::make_unique<AuthenticateVorinServiceWidget>(url, userName);
    auto spinner = std::make_unique<WaitingSpinnerWidget>(nullptr, true, false);
    auto projectChooser = std::make_unique<SelectVorinProjectWidget>(m_vorinProjectUuid);

    m_dialog = std::make_unique<QWidget>();
    m_pages = new QStackedWidget(m_dialog.get());
    // Released only after the stack exists; the stack then owns each page, and the raw pointers
    // stay valid with it.
    m_loginForm = loginForm.release();
    m_spinner = spinner.release();
    m_projectChooser = projectChooser.release();
    // showPage() passes the Page value as the stack index, so these insert positions must match
    // the enum's values.
    m_pages->insertWidget(LoginPage, m_loginForm);
    m_pages->insertWidget(SpinnerPage, m_spinner);
    m_pages->insertWidget(ProjectPage, m_projectChooser);

    auto *const layout = new QVBoxLayout(m_dialog.get());
    layout->addWidget(m_pages);
    m_dialog->resize(credentialsSize);
    // The window carries the title of the page it shows; the spinner has none and keeps the
    // title of the page before it.
    m_dialog->setWindowTitle(m_loginForm->windowTitle());
    // The dialog is the connection's context, so the slot is disconnected when the dialog goes.
    connect(m_pages, &QStackedWidget::currentChanged, m_dialog.get(), [this](int index) {
        const QString title = m_pages->widget(index)->windowTitle();
        if (!title.isEmpty())
            m_dialog->setWindowTitle(title);
    });
}

QState *CreateWebServiceConnectionController::buildAuthenticationGroup()
{
    auto *const group = new QState(&m_machine);
    auto *const enteringCredentials = new QState(group);
    auto *const authenticating = new QState(group);
    auto *const authenticationError = new QState(group);
    auto *const authenticated = new QFinalState(group);
    group->setInitialState(enteringCredentials);

    // Every entry into credential entry, including after an error, sets the dialog back to the
    // login size.
    enteringCredentials->assignProperty(m_dialog.get(), "size", credentialsSize);
    connect(authenticating, &QState::entered, this,
            &CreateWebServiceConnectionController::authenticate);
    // Stopping on exit covers both the success and the failure transitions out of authenticating.
    connect(authenticating, &QState::exited, m_spinner, &WaitingSpinnerWidget::stop);
    connect(authenticationError, &QState::entered, this,
            &CreateWebServiceConnectionController::showAuthenticationError);

    enteringCredentials->addTransition(m_loginForm, &AuthenticateVorinServiceWidget::credsEnterend,
                                       authenticating);
    // Both outcomes arrive as the same two controller signals, and only the current state's
    // transitions react to them. Each request must therefore emit exactly one of them.
    authenticating->addTransition(this,
                                  &CreateWebServiceConnectionController::webServiceOperationFailed,
                                  authenticationError);
    authenticating->addTransition(
        this, &CreateWebServiceConnectionController::webServiceOperationSucceeded, authenticated);
    // After an error the form is the current page again, and new credentials retry authentication.
    authenticationError->addTransition(m_loginForm, &AuthenticateVorinServiceWidget::credsEnterend,
                                       authenticating);
    return group;
}

QState *CreateWebServiceConnectionController::buildProjectGroup()
{
    auto *const group = new QState(&m_machine);
    auto *const requestingBuildingObjects = new QState(group);
    auto *const choosingBuildingObject = new QState(group);
    auto *const settingBuildingObject = new QState(group);
    auto *const serviceError = new QState(group);
    auto *const done = new QFinalState(group);
    group->setInitialState(requestingBuildingObjects);

    connect(requestingBuildingObjects, &QState::entered, this,
            &CreateWebServiceConnectionController::requestBuildingObjects);
    connect(requestingBuildingObjects, &QState::exited, m_spinner, &WaitingSpinnerWidget::stop);
    // The project page is shown only once the list has arrived; until then the spinner page stays.
    connect(choosingBuildingObject, &QState::entered, this, [this] { showPage(ProjectPage); });
    choosingBuildingObject->assignProperty(m_dialog.get(), "size", projectChoiceSize);
    connect(settingBuildingObject, &QState::entered, this,
            &CreateWebServiceConnectionController::setBuildingObject);
    connect(settingBuildingObject, &QState::exited, m_spinner, &WaitingSpinnerWidget::stop);
    connect(serviceError, &QState::entered, this,
            &CreateWebServiceConnectionController::showServiceError);
    connect(done, &QState::entered, this, &CreateWebServiceConnectionController::finish);

    requestingBuildingObjects->addTransition(
        this, &CreateWebServiceConnectionController::webServiceOperationFailed, serviceError);
    QSignalTransition *const listed = requestingBuildingObjects->addTransition(
        this, &CreateWebServiceConnectionController::webServiceOperationSucceeded,
        choosingBuildingObject);
    // The dialog grows to make room for the list.
    listed->addAnimation(new QPropertyAnimation(m_dialog.get(), "size", &m_machine));
    choosingBuildingObject->addTransition(
        m_projectChooser, &SelectVorinProjectWidget::selectedVorinProject, settingBuildingObject);
    settingBuildingObject->addTransition(
        this, &CreateWebServiceConnectionController::webServiceOperationFailed, serviceError);
    settingBuildingObject->addTransition(
        this, &CreateWebServiceConnectionController::webServiceOperationSucceeded, done);
    // A service error never retries; it leads to done, where finish() finds no building object id
    // and emits no connected().
    serviceError->addTransition(this, &CreateWebServiceConnectionController::proceed, done);
    return group;
}

void CreateWebServiceConnectionController::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

void CreateWebServiceConnectionController::authenticate()
{
    showPage(SpinnerPage);
    m_spinner->startWithText(QStringLiteral("Аутентификация..."));
    // An empty stored id is passed as none rather than as an empty string.
    boost::optional<std::string> storedProjectId;
    if (!m_vorinProjectUuid.isEmpty())
        storedProjectId = m_vorinProjectUuid.toStdString();
    WebService::createCommandFactory(
        m_loginForm->credentials(), std::move(storedProjectId), this,
        [this](boost::variant<WebService::CommandFactory, ErrorCode> result) {
            onAuthenticated(std::move(result));
        });
}

void CreateWebServiceConnectionController::onAuthenticated(
    boost::variant<WebService::CommandFactory, ErrorCode> result)
{
    // boost::get on a pointer returns null when the variant holds the other alternative, so this
    // checks which one arrived without throwing.
    if (const ErrorCode *const error = boost::get<ErrorCode>(&result)) {
        fail("Ошибка подключения", *error);
        return;
    }
    // Kept for the project group's requests and for connected().
    m_connection = std::move(boost::get<WebService::CommandFactory>(result));
    // The next dialog opens with what worked this time; a failed write keeps the old value.
    const WebService::ConnectionInfo credentials = m_loginForm->credentials();
    m_settings->setValue(PluginSettings::WebServiceUrl, QString::fromStdString(credentials.url));
    m_settings->setValue(PluginSettings::WebServiceUsername,
                         QString::fromStdString(credentials.username));
    emit webServiceOperationSucceeded();
}

void CreateWebServiceConnectionController::showAuthenticationError()
{
    // Falls back to a fixed text when no error was recorded; showing the login page lets the user
    // correct the credentials.
    m_loginForm->setError(m_lastError.value_or(QStringLiteral("Unknow connection error")));
    showPage(LoginPage);
}

void CreateWebServiceConnectionController::requestBuildingObjects()
{
    showPage(SpinnerPage);
    m_spinner->startWithText(QStringLiteral("Получение объектов строительства..."));
    // Building the command and sending it are separate steps; the call below sends it, and the
    // callback later runs onBuildingObjectsReceived().
    const auto command = m_connection->getBuildingObjects(
        this,
        [this](boost::variant<std::vector<WebService::BuildingObjectInfo>, ErrorCode> result) {
            onBuildingObjectsReceived(std::move(result));
        });
    command();
}

void CreateWebServiceConnectionController::onBuildingObjectsReceived(
    boost::variant<std::vector<WebService::BuildingObjectInfo>, ErrorCode> result)
{
    if (const ErrorCode *const error = boost::get<ErrorCode>(&result)) {
        fail("Ошибка получения списка объектов строительства", *error);
        return;
    }
    m_projectChooser->setBuildingObjects(
        std::move(boost::get<std::vector<WebService::BuildingObjectInfo>>(result)));
    emit webServiceOperationSucceeded();
}

void CreateWebServiceConnectionController::setBuildingObject()
{
    showPage(SpinnerPage);
    m_spinner->startWithText(QStringLiteral("Установка объекта строительства..."));
    // The id is read once and captured by value, so the callback stores the id that was sent even
    // if the selection changes meanwhile.
    const QString chosenId = m_projectChooser->selectedId();
    const auto command = m_connection->setBuildingObject(
        m_tolvoProjectUuid, chosenId, this,
        [this, chosenId](const boost::optional<ErrorCode> &error) {
            if (error)
                fail("Ошибка назначения объектов строительства", *error);
            else
                onBuildingObjectSet(chosenId);
        });
    command();
}

void CreateWebServiceConnectionController::onBuildingObjectSet(const QString &chosenId)
{
    // The estimate project reads the id from the settings: one that did not reach them would
    // leave it on the project chosen before, or on none.
    if (!m_settings->setValue(PluginSettings::VorinProjectUuid, chosenId)) {
        // This failure goes through webServiceOperationFailed like a service error, so
        // serviceError shows this text.
        m_lastError =
            ProjectSettingsError({PluginSettings::settingName(PluginSettings::VorinProjectUuid)})
                .userText();
        emit webServiceOperationFailed();
        return;
    }
    // This is set only on success, and it is what lets finish() emit connected().
    m_buildingObjectId = chosenId;
    emit webServiceOperationSucceeded();
}

void CreateWebServiceConnectionController::showServiceError()
{
    const QString text = m_lastError.value_or(QStringLiteral("Unknown Error"));
    // A host that cannot show the message must not keep the dialog open for good.
    runAtHostBoundary("Web service error message", BoundaryReport::Log, [&text] {
        // The message text comes from the last fail() or the settings failure.
        makeShowErrorFunctor(toBstr(QStringLiteral("Web Service Error")))(text);
    });
    // proceed moves serviceError to done once the message has returned or its failure has been
    // logged.
    emit proceed();
}

void CreateWebServiceConnectionController::finish()
{
    // Both must be present; a run that ends through serviceError closes without announcing a
    // connection.
    if (m_connection && m_buildingObjectId)
        emit connected(*m_connection);
    m_dialog->close();
}

void CreateWebServiceConnectionController::fail(const char *prefix, const ErrorCode &error)
{
    // Shown in the form and in a message box: a service's description is cut to its head.
    m_lastError = LogText::bounded(formatErrorCode(prefix, error));
    // m_lastError is set before emitting, so the error state's entered action reads this message.
    emit webServiceOperationFailed();
}
