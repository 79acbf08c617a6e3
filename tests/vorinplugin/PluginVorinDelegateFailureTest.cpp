#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "PluginFunctors.h"
#include "PluginVorinDelegate.h"
#include "ShowErrorFunctor.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <QApplication>
#include <QWidget>

#include <comdef.h>

#include <gtest/gtest.h>

namespace {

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
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    explicit PluginVorinDelegateFailureTest(bool withLevel = true)
        : host(modelWithLevels(withLevel))
    {
        showError = [this](QString text) { shownErrors << text; };
        delegate.initialize(L"/nonexistent");
    }
    ~PluginVorinDelegateFailureTest() override { showError = nullptr; }

    void connected()
    {
        delegate.onConnectedToVorinWebService(WebService::CommandFactory(
            WebService::ConnectionInfo{"http://127.0.0.1:9/vorin30/ws/bim.z9ws", "u", "p"},
            std::string("project-1")));
    }

    bool mainWindowButtonEnabled() const
    {
        return host.primaryPanelButtons().at(0)->appearance().enabled;
    }
    bool connectButtonEnabled() const
    {
        return host.primaryPanelButtons().at(1)->appearance().enabled;
    }

    Host::StandInHost host;
    PluginVorinDelegate delegate;
    QStringList shownErrors;
    CapturedLog log;
};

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
    ASSERT_EQ(shownErrors.size(), 1);
    // The test's translation marks each text with its context.
    EXPECT_EQ(shownErrors.at(0),
              QStringLiteral("global/Cannot connect to Z9 Vorin: the project settings could not "
                             "be created.\nPluginSettings/Empty levels collection."));
    EXPECT_FALSE(connectionDialogShown());
}

TEST_F(PluginVorinDelegateFailureTest, theMainWindowBeforeAConnectionIsRefused)
{
    delegate.onModelExplorerButtonClicked();

    EXPECT_EQ(shownErrors, QStringList{QStringLiteral("global/Failed to connect web service")});
}

TEST_F(PluginVorinDelegateFailureTest, resetBeforeAnyConnectionOnlySwitchesTheButtons)
{
    // There is no window, project, settings or dialog to delete.
    delegate.reset();

    EXPECT_FALSE(mainWindowButtonEnabled());
    EXPECT_TRUE(connectButtonEnabled());
    EXPECT_TRUE(shownErrors.isEmpty());
    EXPECT_TRUE(log.criticals().isEmpty()) << log.criticals().join('\n').toStdString();
}

TEST_F(PluginVorinDelegateFailureTest, resetClosesTheConnectionDialog)
{
    delegate.onAuthenticateVorinServiceButtonClicked();
    ASSERT_TRUE(connectionDialogShown());

    delegate.reset();

    EXPECT_FALSE(connectionDialogShown());
}

TEST_F(PluginVorinDelegateFailureTest, aProjectErrorThatCannotBeShownIsLoggedAndStops)
{
    showError = makeShowErrorFunctor(_bstr_t(L"Ошибка"));
    host.faults().failAlways("IUI::ShowMessageBox", E_FAIL, QStringLiteral("no message box"));

    // No settings yet: the project cannot be made, and its error box fails.
    connected();

    EXPECT_TRUE(mainWindowButtonEnabled());
    EXPECT_FALSE(log.criticals()
                     .filter(QStringLiteral("Vorin project load could not show the error"))
                     .isEmpty())
        << log.criticals().join('\n').toStdString();
}

// The host unloads the library right after the stop, so no window of the plug-in may outlive it.
TEST_F(PluginVorinDelegateFailureTest, shutdownClosesTheConnectionDialog)
{
    delegate.onAuthenticateVorinServiceButtonClicked();
    ASSERT_TRUE(connectionDialogShown());

    delegate.shutdown();

    EXPECT_FALSE(connectionDialogShown());
}
