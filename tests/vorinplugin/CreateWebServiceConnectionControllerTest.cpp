/*
 * Drives the web-service connection dialog through Qt Test mouse and key events against a local
 * service run by ServiceRunner and one host object shared by the whole process. Each test reloads
 * the host model, clears the host's recorded message boxes and builds fresh PluginSettings. It
 * then opens a new controller whose connected signal is recorded, so tests can count the
 * connections it made. Waits poll the GUI event loop until a condition holds, with a limit of
 * stepTimeoutMs. Faults are injected into service operations or host calls to check the error
 * paths. Two parameterized suites cover a failing step and a controller deleted while a step is
 * still running.
 */
#include "CreateWebServiceConnectionController.h"

#include "ComErrorHandler.h"
#include "ErrorText.h"
#include "PluginSettings.h"
#include "QtTestPrinters.h"
#include "WaitingSpinnerWidget.h"

#include <ServiceRunner.h>
#include <StandInHost.h>
#include <StandInService.h>

#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using VorinService::Fault;

namespace {

// The address the form shows when no address is stored; two tests compare the field against it.
const QString defaultUrl = QStringLiteral("http://localhost/vorin30/ws/bim.z9ws");
const QString defaultUserName = QStringLiteral("Администратор");

// currentPage reads the index of the dialog's stacked widget, so these values have to match the
// order of its pages.
enum Page { LoginPage = 0, SpinnerPage = 1, ProjectPage = 2 };

// Long enough for any step against a local service; the waits end as soon as the step is done.
constexpr int stepTimeoutMs = 15000;

// One host for the whole process: the plug-in keeps the first host application object it gets.
Host::StandInHost &standInHost()
{
    // A function-local static: it is built on the first call and lives until the process ends.
    // SetUp reloads the model on this one host for each test instead of creating another host.
    static Host::StandInHost host(QStringLiteral(VORIN_SAMPLE_MODEL));
    return host;
}

// qWaitFor keeps processing events while it polls. It returns false if the condition still fails
// after stepTimeoutMs, and callers wrap it in ASSERT_TRUE.
bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, stepTimeoutMs);
}

// The connection dialog driven as a user drives it, against a stand-in service on 127.0.0.1
// and the stand-in host with a fresh model per test.
class CreateWebServiceConnectionControllerTest : public testing::Test
{
protected:
    // Installed before the first test of the suite and reset to null after the last one.
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    // The order matters: the model is reloaded first, and the settings are then built on the
    // project of the freshly loaded model. Clearing the message boxes means each test counts only
    // the boxes it caused itself.
    void SetUp() override
    {
        standInHost().loadModel(QStringLiteral(VORIN_SAMPLE_MODEL));
        standInHost().clearMessageBoxes();
        m_settings = std::make_unique<PluginSettings>(standInHost().application()->GetProject());
    }

    // Replaces the running service, and the old runner is destroyed. Call it before openDialog,
    // because typeCredentials reads the address and user from whichever service is current.
    void serve(VorinService::ServiceData data)
    {
        m_service = std::make_unique<ServiceRunner>(std::move(data));
    }
    ServiceRunner &service() { return *m_service; }
    PluginSettings &settings() { return *m_settings; }
    CreateWebServiceConnectionController &controller() { return *m_controller; }
    const std::vector<WebService::CommandFactory> &connections() const { return m_connections; }

    // Opens the dialog and waits until the login page shows.
    void openDialog()
    {
        // The controller gets a raw pointer to the fixture's settings. A later call replaces and
        // destroys any earlier controller.
        m_controller = std::make_unique<CreateWebServiceConnectionController>(m_settings.get());
        // The lambda captures the fixture and appends every factory the controller emits, so tests
        // can check that exactly one connection was made, or none.
        QObject::connect(m_controller.get(), &CreateWebServiceConnectionController::connected,
                         [this](const WebService::CommandFactory &factory) {
                             m_connections.push_back(factory);
                         });
        dialog()->show();
        // The machine starts from the event loop, as the window appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog()));
        // Compared through asked() because the dialog cannot shrink below its layout minimum,
        // which depends on the fonts.
        ASSERT_EQ(dialog()->size(), asked(QSize(400, 200)));
        ASSERT_EQ(currentPage(), LoginPage);
    }

    void closeController() { m_controller.reset(); }

    // Dereferences the controller, so this is valid only between openDialog and closeController.
    QWidget *dialog() const { return m_controller->dialog(); }

    // The size the dialog was asked for, as far as its layout's minimum (which depends on the
    // fonts) lets it shrink.
    QSize asked(const QSize &size) const { return size.expandedTo(dialog()->minimumSize()); }

    template<typename Child>
    Child *find(const char *name) const
    {
        // findChild searches the dialog's whole widget tree by object name. On a miss, EXPECT_NE
        // records a non-fatal failure naming the widget and the call still returns null.
        auto *const found = dialog()->findChild<Child *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Uses the first QStackedWidget found in the dialog.
    int currentPage() const { return dialog()->findChild<QStackedWidget *>()->currentIndex(); }

    // The address and user are read from the running service, so they match whatever serve()
    // started.
    void typeCredentials(const std::string &password)
    {
        find<QLineEdit>("VorinServiceURLLineEdit")
            ->setText(QString::fromStdString(service().url()));
        find<QLineEdit>("UsernameLineEdit")->setText(QString::fromStdString(service().user()));
        find<QLineEdit>("PasswordLineEdit")->setText(QString::fromStdString(password));
    }

    void signIn(const std::string &password)
    {
        typeCredentials(password);
        // The click only starts the sign-in; callers wait for its outcome themselves.
        QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    }

    // Signs in with the right password and waits for the project list.
    void signInAndWaitForProjects()
    {
        signIn(service().password());
        ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
        // Waits for both conditions: the project page showing, and the dialog grown to 400×400 or
        // to its minimum if that is larger.
        ASSERT_TRUE(waitFor([this] { return dialog()->size() == asked(QSize(400, 400)); }));
    }

    QListWidget *projectList() const { return find<QListWidget>("listWidget"); }

    // Names are collected in list order, so a comparison also checks the order of the projects.
    QStringList listedNames() const
    {
        QStringList names;
        for (int row = 0; row < projectList()->count(); ++row)
            names << projectList()->item(row)->text();
        return names;
    }

    // Projects are matched by the id held in each item's tooltip role, not by the shown name. If
    // no item matches, the test gets a non-fatal failure and null.
    QListWidgetItem *listedProject(const std::string &id) const
    {
        for (int row = 0; row < projectList()->count(); ++row) {
            QListWidgetItem *const item = projectList()->item(row);
            if (item->data(Qt::ToolTipRole).toString() == QString::fromStdString(id))
                return item;
        }
        ADD_FAILURE() << "not listed: " << id;
        return nullptr;
    }

    void clickProject(const std::string &id)
    {
        QListWidget *const list = projectList();
        // The click goes to the list's viewport at the centre of the item's visual rectangle,
        // which is where mouse presses select an item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(listedProject(id)).center());
    }

    // The confirm button of the project page; its caption changes between "Выбрать" and
    // "Продолжить" depending on whether a stored project is locked in.
    void confirmProject() { QTest::mouseClick(find<QPushButton>("pushButton"), Qt::LeftButton); }

    void waitUntilClosed()
    {
        ASSERT_TRUE(waitFor([this] { return !dialog()->isVisible(); }));
    }

    // Waits until the service has answered everything it was asked, then lets the answers
    // reach whatever is still listening on the GUI thread.
    void waitUntilServiceIdle()
    {
        // The service counts the requests it is still serving, and zero means every request has
        // been answered. The following 200 ms wait runs the event loop, so answers already sent
        // can reach any receivers still on the GUI thread.
        ASSERT_TRUE(waitFor([this] { return service().service().inFlight().current() == 0; }));
        QTest::qWait(200);
    }

    std::vector<VorinService::ConstructionProject> sampleProjects() const
    {
        // The expected project list; it matches what is served only while the default service
        // runs.
        return ServiceRunner::sampleData().constructionProjects;
    }

private:
    // Each fixture starts with a service built from the default data; serve() may replace it
    // before the dialog opens.
    std::unique_ptr<ServiceRunner> m_service = std::make_unique<ServiceRunner>();
    std::unique_ptr<PluginSettings> m_settings;
    // Declared after m_settings, so it is destroyed first and never outlives the settings object
    // it was given.
    std::unique_ptr<CreateWebServiceConnectionController> m_controller;
    std::vector<WebService::CommandFactory> m_connections;
};

} // namespace

TEST_F(CreateWebServiceConnectionControllerTest, withNothingStoredTheFormShowsItsDefaults)
{
    // Nothing is written to the settings before opening, so every field shows its built-in value.
    ASSERT_NO_FATAL_FAILURE(openDialog());

    EXPECT_EQ(find<QLineEdit>("VorinServiceURLLineEdit")->text(), defaultUrl);
    EXPECT_EQ(find<QLineEdit>("UsernameLineEdit")->text(), defaultUserName);
    EXPECT_TRUE(find<QLineEdit>("PasswordLineEdit")->text().isEmpty());
    EXPECT_TRUE(find<QLabel>("optionalError")->text().isEmpty());
    EXPECT_TRUE(dialog()->isWindow());
    EXPECT_EQ(dialog()->parent(), nullptr);

    // No project id went to the connect step: the list offers nothing preselected or locked.
    ASSERT_NO_FATAL_FAILURE(signInAndWaitForProjects());
    EXPECT_TRUE(projectList()->selectedItems().isEmpty());
    EXPECT_TRUE(projectList()->isEnabled());
    EXPECT_FALSE(find<QCheckBox>("allowChange")->isVisible());
    EXPECT_EQ(find<QPushButton>("pushButton")->text(), "Выбрать");
}

TEST_F(CreateWebServiceConnectionControllerTest, storedAddressAndUserNameFillTheForm)
{
    // Written before the dialog opens, because the form reads the stored values when it is
    // created.
    settings().setValue(PluginSettings::WebServiceUrl, QStringLiteral("http://127.0.0.1:1/ws"));
    settings().setValue(PluginSettings::WebServiceUsername, QStringLiteral("Иванов"));

    ASSERT_NO_FATAL_FAILURE(openDialog());

    EXPECT_EQ(find<QLineEdit>("VorinServiceURLLineEdit")->text(), "http://127.0.0.1:1/ws");
    EXPECT_EQ(find<QLineEdit>("UsernameLineEdit")->text(), "Иванов");
}

TEST_F(CreateWebServiceConnectionControllerTest, spinnerRunsWhileSigningIn)
{
    // A delay of 500 ms on GetVersion keeps the sign-in running long enough for the spinner page
    // to be inspected.
    service().service().faults().inject("GetVersion", Fault::delay(500ms));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    signIn(service().password());

    // This is read right after the click, with no wait, while the delayed GetVersion is still
    // pending.
    EXPECT_EQ(currentPage(), SpinnerPage);
    const auto *const spinner = dialog()->findChild<WaitingSpinnerWidget *>();
    EXPECT_TRUE(spinner->spinning());
    EXPECT_EQ(spinner->caption(), "Аутентификация...");

    ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
    EXPECT_FALSE(spinner->spinning());
}

TEST_F(CreateWebServiceConnectionControllerTest, wrongPasswordShowsTheErrorAndReturnRetries)
{
    ASSERT_NO_FATAL_FAILURE(openDialog());
    signIn("not the password");

    ASSERT_TRUE(waitFor([this] { return currentPage() == LoginPage; }));
    const QLabel *const error = find<QLabel>("optionalError");
    // The expected text is built by formatErrorCode from the transport status 401.
    EXPECT_EQ(error->text(), formatErrorCode("Ошибка подключения",
                                             ErrorCode{401, ErrorCode::WebServiceTransport, {}}));
    EXPECT_EQ(error->styleSheet(), "QLabel { color : red; }");
    // A failed sign-in stores no address.
    EXPECT_TRUE(settings().value(PluginSettings::WebServiceUrl).isEmpty());

    QLineEdit *const password = find<QLineEdit>("PasswordLineEdit");
    password->setText(QString::fromStdString(service().password()));
    // Pressing Return in the password field starts a second attempt, so GetVersion is recorded
    // once per attempt, which makes two calls.
    QTest::keyClick(password, Qt::Key_Return);

    ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
    EXPECT_EQ(service().service().recorder().callsOf("GetVersion").size(), 2u);
}

TEST_F(CreateWebServiceConnectionControllerTest, fullPathSetsTheChosenProjectAndConnectsOnce)
{
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_NO_FATAL_FAILURE(signInAndWaitForProjects());

    QStringList expectedNames;
    for (const auto &project : sampleProjects())
        expectedNames << QString::fromStdString(project.name);
    EXPECT_EQ(listedNames(), expectedNames);

    // The third sample project, so the sample data must hold at least three projects.
    const std::string chosenId = sampleProjects().at(2).id;
    clickProject(chosenId);
    confirmProject();
    ASSERT_NO_FATAL_FAILURE(waitUntilClosed());

    // The host project's UUID is sent as ParamName, and the service binds the chosen project under
    // that key.
    const QString hostProjectUuid = settings().value(PluginSettings::TolvoProjectUuid);
    const auto setCalls = service().service().recorder().callsOf("SetBuildingObject");
    ASSERT_EQ(setCalls.size(), 1u);
    // The SetBuildingObject request carries its parameters in the "Data" object of the recorded
    // JSON request.
    const QJsonObject item = setCalls[0].request.value("Data").toObject();
    EXPECT_EQ(item.value("ParamName").toString(), hostProjectUuid);
    EXPECT_EQ(item.value("ParamValue").toString(), QString::fromStdString(chosenId));
    EXPECT_EQ(service().service().store().boundConstructionProject(hostProjectUuid.toStdString()),
              std::optional<std::string>(chosenId));

    EXPECT_EQ(settings().value(PluginSettings::WebServiceUrl),
              QString::fromStdString(service().url()));
    EXPECT_EQ(settings().value(PluginSettings::WebServiceUsername),
              QString::fromStdString(service().user()));
    EXPECT_EQ(settings().value(PluginSettings::VorinProjectUuid), QString::fromStdString(chosenId));

    ASSERT_EQ(connections().size(), 1u);
    EXPECT_EQ(connections()[0].buildingObject, boost::optional<std::string>(chosenId));
    EXPECT_EQ(connections()[0].connectionInfo.url, service().url());
    EXPECT_EQ(connections()[0].connectionInfo.password, service().password());
    EXPECT_TRUE(standInHost().messageBoxes().empty());

    // The finished machine answers nothing more.
    QTest::qWait(100);
    // One short wait with the event loop running; the count must still be one.
    EXPECT_EQ(connections().size(), 1u);
}

TEST_F(CreateWebServiceConnectionControllerTest, storedProjectIsPreselectedAndConfirmedAtOnce)
{
    // The second sample project, stored as if it had been chosen in an earlier session.
    const std::string storedId = sampleProjects().at(1).id;
    settings().setValue(PluginSettings::VorinProjectUuid, QString::fromStdString(storedId));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_NO_FATAL_FAILURE(signInAndWaitForProjects());

    const QList<QListWidgetItem *> selected = projectList()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], listedProject(storedId));
    // With a stored project the list is locked and the allowChange box is shown.
    EXPECT_FALSE(projectList()->isEnabled());
    EXPECT_TRUE(find<QCheckBox>("allowChange")->isVisible());
    EXPECT_EQ(find<QPushButton>("pushButton")->text(), "Продолжить");

    confirmProject();
    ASSERT_NO_FATAL_FAILURE(waitUntilClosed());

    ASSERT_EQ(connections().size(), 1u);
    EXPECT_EQ(connections()[0].buildingObject, boost::optional<std::string>(storedId));
    EXPECT_EQ(settings().value(PluginSettings::VorinProjectUuid), QString::fromStdString(storedId));
}

TEST_F(CreateWebServiceConnectionControllerTest, changeBoxUnlocksTheListOnceForAnotherProject)
{
    const std::string storedId = sampleProjects().at(1).id;
    settings().setValue(PluginSettings::VorinProjectUuid, QString::fromStdString(storedId));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_NO_FATAL_FAILURE(signInAndWaitForProjects());

    QCheckBox *const allowChange = find<QCheckBox>("allowChange");
    // One click unlocks the list and also disables the box itself, so the list can be unlocked
    // only once per dialog.
    QTest::mouseClick(allowChange, Qt::LeftButton);
    EXPECT_TRUE(projectList()->isEnabled());
    EXPECT_FALSE(allowChange->isEnabled());
    EXPECT_EQ(find<QPushButton>("pushButton")->text(), "Выбрать");

    // A different project, the fifth, so the sample data must hold at least five projects.
    const std::string otherId = sampleProjects().at(4).id;
    clickProject(otherId);
    confirmProject();
    ASSERT_NO_FATAL_FAILURE(waitUntilClosed());

    ASSERT_EQ(connections().size(), 1u);
    EXPECT_EQ(connections()[0].buildingObject, boost::optional<std::string>(otherId));
    EXPECT_EQ(settings().value(PluginSettings::VorinProjectUuid), QString::fromStdString(otherId));
}

// name labels the case in test names and output; operation is the service call that gets the
// fault; expectedPrefix is the start of the message box text before ": "; failsAfterChoosing tells
// whether the fault only hits once a project has been confirmed.
struct ServiceFailureCase
{
    const char *name;
    const char *operation;
    Fault fault;
    const char *expectedPrefix;
    bool failsAfterChoosing;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ServiceFailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class CreateWebServiceConnectionControllerFailure
    : public CreateWebServiceConnectionControllerTest
    , public testing::WithParamInterface<ServiceFailureCase>
{
};

TEST_P(CreateWebServiceConnectionControllerFailure, hostMessageBoxEndsTheDialogWithoutConnecting)
{
    const ServiceFailureCase &failure = GetParam();
    service().service().faults().inject(failure.operation, failure.fault);
    ASSERT_NO_FATAL_FAILURE(openDialog());
    signIn(service().password());
    // A fault in SetBuildingObject needs a project to be picked and confirmed first. A fault in
    // the list step ends the dialog before the project page is reached.
    if (failure.failsAfterChoosing) {
        ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
        clickProject(sampleProjects().at(0).id);
        confirmProject();
    }
    ASSERT_NO_FATAL_FAILURE(waitUntilClosed());

    const auto boxes = standInHost().messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, 3);
    EXPECT_EQ(boxes[0].title, "Web Service Error");
    EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(failure.expectedPrefix) + ": "))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(connections().empty());
    // The project UUID stays empty because the fixture never stored one and the failed step stores
    // none.
    EXPECT_TRUE(settings().value(PluginSettings::VorinProjectUuid).isEmpty());
    // Signing in itself worked, so the address is kept for next time.
    EXPECT_EQ(settings().value(PluginSettings::WebServiceUrl),
              QString::fromStdString(service().url()));
}

// The name generator takes each case's name, so the tests appear as Steps/…/listFails and
// Steps/…/setFails.
INSTANTIATE_TEST_SUITE_P(
    Steps, CreateWebServiceConnectionControllerFailure,
    testing::Values(
        ServiceFailureCase{"listFails", "GetDataList", Fault::httpStatus(500).forParamName("build"),
                           "Ошибка получения списка объектов строительства", false},
        ServiceFailureCase{"setFails", "SetBuildingObject",
                           Fault::soapFault("Объект недоступен", "<reason>закрыт</reason>"),
                           "Ошибка назначения объектов строительства", true}),
    [](const testing::TestParamInfo<ServiceFailureCase> &info) { return info.param.name; });

// The estimate project reads the chosen project from the settings: when the host refuses to
// store it, the dialog says so and connects nothing, instead of going on with the project
// stored before.
TEST_F(CreateWebServiceConnectionControllerTest, aChosenProjectThatCannotBeStoredConnectsNothing)
{
    // A project is stored first, so the test can check that the old value survives when storing
    // the new one fails.
    const std::string storedId = sampleProjects().at(1).id;
    settings().setValue(PluginSettings::VorinProjectUuid, QString::fromStdString(storedId));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_NO_FATAL_FAILURE(signInAndWaitForProjects());
    QTest::mouseClick(find<QCheckBox>("allowChange"), Qt::LeftButton);
    clickProject(sampleProjects().at(4).id);
    // Injected only after sign-in and selection, just before confirming, so the earlier steps run
    // against a working host.
    standInHost().faults().failNext("IOperation::Apply", E_FAIL, QStringLiteral("project locked"));

    confirmProject();
    ASSERT_NO_FATAL_FAILURE(waitUntilClosed());

    const auto boxes = standInHost().messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, 3);
    // The whole text is compared, not just its prefix.
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("PluginSettings/The project settings could not be stored in the model "
                             "(\"Project UUID in Z9 Vorin\"). Connect to Z9 Vorin again; if that "
                             "fails, reopen the project."));
    EXPECT_TRUE(connections().empty());
    EXPECT_EQ(settings().value(PluginSettings::VorinProjectUuid), QString::fromStdString(storedId));
}

TEST_F(CreateWebServiceConnectionControllerTest, emptyProjectListLeavesNothingToChoose)
{
    // A copy of the default data with every project removed, served before the dialog opens so the
    // sign-in reaches this service.
    VorinService::ServiceData data = ServiceRunner::sampleData();
    data.constructionProjects.clear();
    serve(std::move(data));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    ASSERT_NO_FATAL_FAILURE(signInAndWaitForProjects());

    EXPECT_EQ(projectList()->count(), 0);
    EXPECT_EQ(find<QPushButton>("pushButton")->text(), "Выбрать");
    // Confirming with nothing selected must do nothing. The 100 ms wait gives any reaction time to
    // show up before the checks run.
    confirmProject();
    QTest::qWait(100);

    EXPECT_EQ(currentPage(), ProjectPage);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(service().service().recorder().callsOf("SetBuildingObject").empty());
    EXPECT_TRUE(connections().empty());
}

TEST_F(CreateWebServiceConnectionControllerTest, dialogClosedByHandStaysClosedAndEmitsNothing)
{
    // The delay keeps the sign-in pending while the window is closed by hand.
    service().service().faults().inject("GetVersion", Fault::delay(300ms));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    signIn(service().password());
    dialog()->close();

    // The running step still finishes behind the closed window; nothing reopens it.
    ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(connections().empty());
    EXPECT_TRUE(standInHost().messageBoxes().empty());
    // The controller is deleted while the test still runs, not left to the fixture's destruction.
    closeController();
}

// Like ServiceFailureCase, except that the fault is a delay; slowAfterChoosing marks the step that
// starts only once a project is confirmed.
struct SlowStepCase
{
    const char *name;
    const char *operation;
    Fault fault;
    bool slowAfterChoosing;
};

void PrintTo(const SlowStepCase &slow, std::ostream *out)
{
    *out << slow.name;
}

class CreateWebServiceConnectionControllerSlowService
    : public CreateWebServiceConnectionControllerTest
    , public testing::WithParamInterface<SlowStepCase>
{
};

// The answer of a step still running arrives after the controller is gone; nothing may touch
// the deleted controller or its pages (the address-sanitizer build checks the memory).
TEST_P(CreateWebServiceConnectionControllerSlowService, deletingTheControllerMidStepIsSafe)
{
    const SlowStepCase &slow = GetParam();
    service().service().faults().inject(slow.operation, slow.fault);
    ASSERT_NO_FATAL_FAILURE(openDialog());
    signIn(service().password());
    if (slow.slowAfterChoosing) {
        ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
        clickProject(sampleProjects().at(0).id);
        confirmProject();
    }
    // Waits until the service has recorded the slow call, so the controller is deleted while that
    // request is still held by its delay.
    ASSERT_TRUE(waitFor(
        [this, &slow] { return !service().service().recorder().callsOf(slow.operation).empty(); }));
    // Read before the deletion and compared afterwards, so any write caused by the late answer
    // would show.
    const QString urlBefore = settings().value(PluginSettings::WebServiceUrl);

    // Destroys the controller, its dialog and its pages while the request is still running.
    closeController();
    ASSERT_NO_FATAL_FAILURE(waitUntilServiceIdle());

    EXPECT_TRUE(connections().empty());
    EXPECT_TRUE(standInHost().messageBoxes().empty());
    EXPECT_EQ(settings().value(PluginSettings::WebServiceUrl), urlBefore);
    EXPECT_TRUE(settings().value(PluginSettings::VorinProjectUuid).isEmpty());
}

// Each of the three service steps is delayed by 500 ms; only the setting step needs a project to
// be chosen first.
INSTANTIATE_TEST_SUITE_P(
    Steps, CreateWebServiceConnectionControllerSlowService,
    testing::Values(SlowStepCase{"signingIn", "GetVersion", Fault::delay(500ms), false},
                    SlowStepCase{"listing", "GetDataList", Fault::delay(500ms), false},
                    SlowStepCase{"setting", "SetBuildingObject", Fault::delay(500ms), true}),
    [](const testing::TestParamInfo<SlowStepCase> &info) { return info.param.name; });

// A failed login shows an error line longer than the dialog is wide: it wraps inside the width
// the state machine sets, on the login page and after it. The window carries the title of the
// page it shows.
TEST_F(CreateWebServiceConnectionControllerTest, theDialogKeepsItsWidthAndCarriesThePageTitle)
{
    ASSERT_NO_FATAL_FAILURE(openDialog());
    // The login page's own title, which the dialog window is expected to take over.
    const QString loginTitle = find<QWidget>("AuthenticateVorinServiceWidget")->windowTitle();
    EXPECT_FALSE(loginTitle.isEmpty());
    EXPECT_EQ(dialog()->windowTitle(), loginTitle);

    signIn("not the password");
    // Waiting for the spinner page first keeps the next wait from passing on the login page that
    // was already showing before the sign-in started.
    ASSERT_TRUE(waitFor([this] { return currentPage() == SpinnerPage; }));
    ASSERT_TRUE(waitFor([this] { return currentPage() == LoginPage; }));
    // Lets pending events such as the layout run before widths are read.
    QTest::qWait(50);

    const QLabel *const error = find<QLabel>("optionalError");
    // This checks the premise: if the error text fits in 400 pixels with this font, the width
    // checks below prove nothing.
    ASSERT_GT(error->fontMetrics().horizontalAdvance(error->text()), 400) << "a long error text";
    EXPECT_EQ(dialog()->width(), 400);
    EXPECT_LE(error->width(), 400);
    EXPECT_EQ(dialog()->windowTitle(), loginTitle);

    signIn(service().password());
    ASSERT_TRUE(waitFor([this] { return currentPage() == ProjectPage; }));
    // After a successful sign-in the width stays 400 while the height grows.
    ASSERT_TRUE(waitFor([this] { return dialog()->size() == asked(QSize(400, 400)); }));
    EXPECT_EQ(dialog()->width(), 400);
    const QString projectTitle = find<QWidget>("SelectBuildingObject")->windowTitle();
    EXPECT_FALSE(projectTitle.isEmpty());
    EXPECT_EQ(dialog()->windowTitle(), projectTitle);
}

TEST_F(CreateWebServiceConnectionControllerTest, theAddressFieldShowsTheAddressFromItsStart)
{
    // Two passes: an empty stored value, where the form shows defaultUrl, and an address longer
    // than the field is wide. The cursor must sit at 0 in both, so the start of the address is
    // visible.
    for (const QString &stored :
         {QString(), QStringLiteral("http://estimates.example.org:8080/vorin30/ws/bim.z9ws"
                                    "?organisation=stroitelnaya-kompaniya-severnogo-rayona")}) {
        SCOPED_TRACE(stored.toStdString());
        settings().setValue(PluginSettings::WebServiceUrl, stored);
        ASSERT_NO_FATAL_FAILURE(openDialog());
        const QLineEdit *const address = find<QLineEdit>("VorinServiceURLLineEdit");
        EXPECT_EQ(address->text(), stored.isEmpty() ? defaultUrl : stored);
        EXPECT_EQ(address->cursorPosition(), 0);
        // Each pass opens and closes its own controller.
        closeController();
    }
}
