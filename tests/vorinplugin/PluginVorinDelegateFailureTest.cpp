/*
 * Tests the failure and teardown paths of PluginVorinDelegate inside a Host::StandInHost built
 * from an in-memory model. Each fixture installs the COM error handler for the whole suite, points
 * the global showError functor at shownErrors, and initializes the delegate with "/nonexistent".
 * Tests use host.faults() to make chosen host methods fail or return null, then drive the delegate
 * through its button handlers, reset, shutdown or a handed-over connection. They then check the
 * errors shown, the critical log, whether the connection dialog is open and, through
 * everySettingIsCarried, whether a later attempt left every project setting in the model. The
 * parameterised suite repeats that retry check for each host call made while the settings are
 * built.
 */
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "PluginFunctors.h"
#include "PluginSettings.h"
#include "PluginVorinDelegate.h"
#include "ShowErrorFunctor.h"

#include <StandInHost.h>
#include <com/Conversions.h>
#include <model/ObjectTypes.h>

#include <QApplication>
#include <QWidget>

#include <comdef.h>

#include <gtest/gtest.h>

namespace {

// Puts a wall with id 5 first and, when withLevel is set, a level with id 1 second;
// everySettingIsCarried reads objects.at(1), so the level has to stay the second object.
Host::ModelData modelWithLevels(bool withLevel)
{
    Host::ModelData model;
    Host::ObjectData wall;
    wall.id = 5;
    wall.type = Host::ObjectTypes::wall;
    wall.name = QStringLiteral("Стена");
    model.objects.push_back(wall);
    if (withLevel) {
        Host::ObjectData level;
        level.id = 1;
        level.type = Host::ObjectTypes::level;
        level.name = QStringLiteral("Этаж 1");
        model.objects.push_back(level);
    }
    return model;
}

// The dialog is found only by the object name "AuthenticateVorinServiceWidget" on a child of any
// top-level widget, so a renamed dialog would make every "closed" expectation pass without proving
// anything.
bool connectionDialogShown()
{
    for (QWidget *const window : QApplication::topLevelWidgets())
        if (window->findChild<QWidget *>(QStringLiteral("AuthenticateVorinServiceWidget")))
            return true;
    return false;
}

// The delegate's paths that end in an error or undo a connection, in the stand-in host.
class PluginVorinDelegateFailureTest : public testing::Test
{
protected:
    // Runs once per suite, so every COM support-class error raised in these tests goes through
    // comErrorHandler until the suite ends.
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    // withLevel defaults to true, and LevellessProjectTest passes false. All members, the log
    // included, exist before the body runs, so whatever initialize logs is captured. showError is
    // set first so that errors raised during initialize are recorded too.
    explicit PluginVorinDelegateFailureTest(bool withLevel = true)
        : host(modelWithLevels(withLevel))
    {
        showError = [this](QString text) { shownErrors << text; };
        delegate.initialize(L"/nonexistent");
    }
    // showError is global and captures this, so it is cleared to stop later code from calling into
    // a destroyed fixture.
    ~PluginVorinDelegateFailureTest() override { showError = nullptr; }

    // Hands the delegate a CommandFactory for user "u", password "p" and service project
    // "project-1", the way a finished connection dialog does, without opening the dialog.
    void connected()
    {
        delegate.onConnectedToVorinWebService(WebService::CommandFactory(
            WebService::ConnectionInfo{"http://127.0.0.1:9/vorin30/ws/bim.z9ws", "u", "p"},
            std::string("project-1")));
    }

    // Index 0 of the primary panel is taken to be the main-window button and index 1 the connect
    // button, which relies on the delegate adding them in that order.
    bool mainWindowButtonEnabled() const
    {
        return host.primaryPanelButtons().at(0)->appearance().enabled;
    }
    bool connectButtonEnabled() const
    {
        return host.primaryPanelButtons().at(1)->appearance().enabled;
    }

    // Declared before the delegate, so it is built first and outlives it; the delegate's teardown
    // can still reach the host.
    Host::StandInHost host;
    PluginVorinDelegate delegate;
    QStringList shownErrors;
    CapturedLog log;
};

// Whether the host model keeps every setting where the plug-in reads it: each property
// registered and assigned to the level type, and the project's UUID on the level.
testing::AssertionResult everySettingIsCarried(const Host::StandInHost &host)
{
    // Reads under the model's read accessor and returns an AssertionResult, so a failure names the
    // first missing attribute instead of just printing false.
    return host.model()->read([](const Host::ModelData &data) -> testing::AssertionResult {
        for (const PluginSettings::ProjectAttribute &attribute :
             PluginSettings::projectAttributes()) {
            // A setting counts as carried only if its definition exists and lists the level type;
            // a definition that exists but has lost its level assignment fails here too.
            const auto definition = data.propertyDefinitions.find(Host::toUuid(attribute.id));
            if (definition == data.propertyDefinitions.end() ||
                definition->second.objectTypes.count(Host::ObjectTypes::level) == 0)
                return testing::AssertionFailure()
                       << static_cast<const char *>(attribute.name) << " is not on the levels";
        }
        // The level is objects.at(1) as laid out by modelWithLevels; an empty UUID string counts
        // as missing, just like an absent property.
        const auto &properties = data.objects.at(1).properties;
        const auto uuid = properties.find(
            Host::toUuid(PluginSettings::projectAttribute(PluginSettings::TolvoProjectUuid).id));
        if (uuid == properties.end() || uuid->second.isEmpty())
            return testing::AssertionFailure() << "the level has no project UUID";
        return testing::AssertionSuccess();
    });
}

// The model holds only the wall, so building the settings fails with "Empty levels collection".
class LevellessProjectTest : public PluginVorinDelegateFailureTest
{
protected:
    LevellessProjectTest()
        : PluginVorinDelegateFailureTest(false)
    {}
};

} // namespace

TEST_F(LevellessProjectTest, connectingTellsTheUserWhyAndOpensNoDialog)
{
    delegate.onAuthenticateVorinServiceButtonClicked();

    EXPECT_TRUE(log.criticals().contains(
        QStringLiteral("Create PluginSettings error: Empty levels collection.")))
        << log.criticals().join('\n').toStdString();
    // ASSERT stops the test before at(0) when the count is wrong. The single shown text joins the
    // delegate's message and the PluginSettings reason with a newline.
    ASSERT_EQ(shownErrors.size(), 1);
    // The test's translation marks each text with its context.
    EXPECT_EQ(shownErrors.at(0),
              QStringLiteral("global/Cannot connect to Z9 Vorin: the project settings could not "
                             "be created.\nPluginSettings/Empty levels collection."));
    EXPECT_FALSE(connectionDialogShown());
}

// Before any connection there is no command factory, so opening the model explorer only shows the
// connection failure.
TEST_F(PluginVorinDelegateFailureTest, theMainWindowBeforeAConnectionIsRefused)
{
    delegate.onModelExplorerButtonClicked();

    EXPECT_EQ(shownErrors, QStringList{QStringLiteral("global/Failed to connect web service")});
}

TEST_F(PluginVorinDelegateFailureTest, resetBeforeAnyConnectionOnlySwitchesTheButtons)
{
    // There is no window, project, settings or dialog to delete.
    delegate.reset();

    // After reset the main window cannot be opened and connecting is offered again, which is the
    // state before any connection.
    EXPECT_FALSE(mainWindowButtonEnabled());
    EXPECT_TRUE(connectButtonEnabled());
    EXPECT_TRUE(shownErrors.isEmpty());
    EXPECT_TRUE(log.criticals().isEmpty()) << log.criticals().join('\n').toStdString();
}

TEST_F(PluginVorinDelegateFailureTest, resetClosesTheConnectionDialog)
{
    delegate.onAuthenticateVorinServiceButtonClicked();
    // ASSERT ensures the dialog was really open, so the later "closed" check has meaning.
    ASSERT_TRUE(connectionDialogShown());

    delegate.reset();

    EXPECT_FALSE(connectionDialogShown());
}

TEST_F(PluginVorinDelegateFailureTest, aProjectErrorThatCannotBeShownIsLoggedAndStops)
{
    // Replaces the capturing functor with one that goes through the host's message box. Because
    // IUI::ShowMessageBox always fails, the project error cannot reach the user and must end up in
    // the critical log.
    showError = makeShowErrorFunctor(_bstr_t(L"Ошибка"));
    host.faults().failAlways("IUI::ShowMessageBox", E_FAIL, QStringLiteral("no message box"));

    // No settings yet: the project cannot be made, and its error box fails.
    connected();

    // Even when the project fails to load, the main-window button stays enabled.
    EXPECT_TRUE(mainWindowButtonEnabled());
    EXPECT_FALSE(log.criticals()
                     .filter(QStringLiteral("Vorin project load could not show the error"))
                     .isEmpty())
        << log.criticals().join('\n').toStdString();
}

// The host unloads the library right after the stop, so no window of the plug-in may outlive it.
TEST_F(PluginVorinDelegateFailureTest, shutdownClosesTheConnectionDialog)
{
    // Same open-then-close pattern as the reset test, with shutdown as the closing call.
    delegate.onAuthenticateVorinServiceButtonClicked();
    ASSERT_TRUE(connectionDialogShown());

    delegate.shutdown();

    EXPECT_FALSE(connectionDialogShown());
}

// A registration cut off by a failing host call (the host busy for a moment) must not lock the
// project out of connecting: the next connection completes it.
TEST_F(PluginVorinDelegateFailureTest, aFailedAssignmentIsRepairedByTheNextConnection)
{
    // failAlways makes every AssignToObjectType call fail, so registration stops partway. The
    // shown error then lists all four settings, and no dialog opens.
    host.faults().failAlways("IPropertyManager::AssignToObjectType", E_FAIL,
                             QString::fromUtf8("Модель занята"));
    delegate.onAuthenticateVorinServiceButtonClicked();

    EXPECT_FALSE(connectionDialogShown());
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_EQ(shownErrors.at(0),
              QStringLiteral("global/Cannot connect to Z9 Vorin: the project settings could not "
                             "be created.\nPluginSettings/The project settings could not be "
                             "stored in the model (\"Web service URL\", \"Web service username\", "
                             "\"Tolvo project UUID\", \"Project UUID in Z9 Vorin\"). Connect to "
                             "Z9 Vorin again; if that fails, reopen the project."));

    // Faults are cleared and the delegate is reset before retrying. The retry must add no new
    // error (the count stays at 1), open the dialog and leave every setting carried.
    host.faults().clear();
    delegate.reset();
    delegate.onAuthenticateVorinServiceButtonClicked();

    EXPECT_TRUE(connectionDialogShown());
    EXPECT_EQ(shownErrors.size(), 1);
    EXPECT_TRUE(everySettingIsCarried(host));
}

// The host may lose what the settings were made with while the project stays open (an undo of
// the registration, say): the dialog then names the setting, and the next click repairs it.
TEST_F(PluginVorinDelegateFailureTest, aSettingLostAfterTheSettingsWereMadeIsRepairedByTheNextClick)
{
    // The dialog is opened first, then the level assignment of the web service URL definition is
    // cleared, as if the host had undone part of the registration.
    delegate.onAuthenticateVorinServiceButtonClicked();
    ASSERT_TRUE(connectionDialogShown());
    const QUuid url =
        Host::toUuid(PluginSettings::projectAttribute(PluginSettings::WebServiceUrl).id);
    host.model()->write(
        [&](Host::ModelData &data) { data.propertyDefinitions.at(url).objectTypes.clear(); });

    // This click finds the lost setting. It leaves no dialog open and shows the PluginSettings
    // message alone, without the "global/" connection prefix used when the settings cannot be
    // created at all.
    delegate.onAuthenticateVorinServiceButtonClicked();
    EXPECT_FALSE(connectionDialogShown());
    EXPECT_EQ(
        shownErrors,
        QStringList{QStringLiteral(
            "PluginSettings/The project settings could not be stored in the model (\"Web "
            "service URL\"). Connect to Z9 Vorin again; if that fails, reopen the project.")});

    // The third click re-registers the setting, so the dialog opens and every setting is carried
    // again.
    delegate.onAuthenticateVorinServiceButtonClicked();
    EXPECT_TRUE(connectionDialogShown());
    EXPECT_TRUE(everySettingIsCarried(host));
}

namespace {

// A host call made while the project's settings are made, failing once or giving nothing once.
struct SettingsHostCall
{
    // The fault key in "Interface::Method" form, matched by host.faults().
    const char *method;
    // True selects returnNullNext, so the call succeeds but hands back null; false selects
    // failNext with E_FAIL.
    bool givesNothing;
};

// GoogleTest uses this to name the parameter in failure output, for example "IModel::GetObjects
// gives nothing".
void PrintTo(const SettingsHostCall &call, std::ostream *out)
{
    *out << call.method << (call.givesNothing ? " gives nothing" : " fails");
}

class SettingsHostCallTest
    : public PluginVorinDelegateFailureTest
    , public testing::WithParamInterface<SettingsHostCall>
{
};

} // namespace

TEST_P(SettingsHostCallTest, oneFailedCallLeavesTheProjectAbleToConnectOnTheNextTry)
{
    // Both fault kinds hit only the next call of the method, so the failure lands inside the first
    // click's settings construction.
    if (GetParam().givesNothing)
        host.faults().returnNullNext(GetParam().method);
    else
        host.faults().failNext(GetParam().method, E_FAIL, QString::fromUtf8("Хост занят"));
    delegate.onAuthenticateVorinServiceButtonClicked();
    // Clearing drops the fault even if the first click never reached that call, so the second
    // click runs against a healthy host.
    host.faults().clear();

    delegate.onAuthenticateVorinServiceButtonClicked();

    EXPECT_TRUE(connectionDialogShown());
    EXPECT_TRUE(everySettingIsCarried(host));
    // Whatever the user was shown says what failed, not only the host's words.
    EXPECT_LE(shownErrors.size(), 1);
    for (const QString &error : shownErrors)
        EXPECT_TRUE(error.contains(QStringLiteral("Z9 Vorin"))) << error.toStdString();

    // The settings made by the delegate are complete: settings made now repair nothing, and
    // every setting is read and written.
    const CapturedLog check;
    PluginSettings settings(host.application()->GetProject());
    EXPECT_TRUE(check.lines().filter(QStringLiteral("tolvo project attribute")).isEmpty())
        << check.lines().join('\n').toStdString();
    // Each attribute must round-trip "checked" through setValue and value, which shows every
    // setting is both writable and readable.
    for (const PluginSettings::ProjectAttribute &attribute : PluginSettings::projectAttributes()) {
        EXPECT_TRUE(settings.setValue(attribute.key, QStringLiteral("checked")));
        EXPECT_EQ(settings.value(attribute.key), QStringLiteral("checked"));
    }
}

// There are 25 cases over 17 host methods: each method fails once, and 8 of them that hand back an
// object also get a run where they return null.
INSTANTIATE_TEST_SUITE_P(
    ConstructionCalls, SettingsHostCallTest,
    testing::Values(SettingsHostCall{"IApplication::GetProject", false},
                    SettingsHostCall{"IApplication::GetProject", true},
                    SettingsHostCall{"IProject::GetPropertyManager", false},
                    SettingsHostCall{"IProject::GetPropertyManager", true},
                    SettingsHostCall{"IProject::GetModel", false},
                    SettingsHostCall{"IProject::GetModel", true},
                    SettingsHostCall{"IModel::GetObjects", false},
                    SettingsHostCall{"IModel::GetObjects", true},
                    SettingsHostCall{"IModelObjectCollection::GetCount", false},
                    SettingsHostCall{"IModelObjectCollection::GetByIndex", false},
                    SettingsHostCall{"IModelObjectCollection::GetByIndex", true},
                    SettingsHostCall{"IModelObject::GetObjectType", false},
                    SettingsHostCall{"IModelObject::GetProperties", false},
                    SettingsHostCall{"IModelObject::GetProperties", true},
                    SettingsHostCall{"IPropertyContainer::GetProperty", false},
                    SettingsHostCall{"IPropertyContainer::GetProperty", true},
                    SettingsHostCall{"IPropertyManager::IsRegistered", false},
                    SettingsHostCall{"IPropertyManager::RegisterProperty", false},
                    SettingsHostCall{"IPropertyManager::AssignToObjectType", false},
                    SettingsHostCall{"IProperty::GetStringValue", false},
                    SettingsHostCall{"IModel::CreateOperation", false},
                    SettingsHostCall{"IModel::CreateOperation", true},
                    SettingsHostCall{"IOperation::Start", false},
                    SettingsHostCall{"IProperty::PutStringValue", false},
                    SettingsHostCall{"IOperation::Apply", false}));
