/*
 * Tests what PluginVorinDelegate does once a connection's CommandFactory arrives: it builds the
 * estimate project from the ids stored in the host project, shows why it cannot when something is
 * missing, and drops cached level names on reset. The fixture mirrors the failure tests: a COM
 * error handler per suite, showError collecting into shownErrors, and a host whose model holds one
 * level with id 1. Tests call clickConnect first so that the settings exist in the host project,
 * optionally store the service project id, and then call connected.
 */
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "PluginFunctors.h"
#include "PluginSettings.h"
#include "PluginVorinDelegate.h"

#include <LevelNameCache.h>
#include <StandInHost.h>
#include <com/Conversions.h>
#include <model/ObjectTypes.h>

#include <comdef.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

Host::ModelData modelWithALevel()
{
    Host::ModelData model;
    Host::ObjectData level;
    level.id = 1;
    level.type = Host::ObjectTypes::level;
    level.name = QStringLiteral("Этаж 1");
    model.objects.push_back(level);
    return model;
}

// The delegate in the stand-in host, connected the way the connection dialog hands over its
// factory (no request reaches a service while the project is made).
class PluginVorinDelegateProjectTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    PluginVorinDelegateProjectTest()
    {
        showError = [this](QString text) { shownErrors << text; };
        delegate.initialize(L"/nonexistent");
    }
    ~PluginVorinDelegateProjectTest() override { showError = nullptr; }

    // The host's connect button: the delegate makes the host project's settings.
    void clickConnect() { delegate.onAuthenticateVorinServiceButtonClicked(); }

    // Writes through a fresh PluginSettings on the host's current project, so it depends on
    // clickConnect having registered the settings first.
    void storeServiceProject(const QString &id)
    {
        PluginSettings(host.application()->GetProject())
            .setValue(PluginSettings::VorinProjectUuid, id);
    }

    // Passes "project-1" as the service project, the same id storeServiceProject writes in the
    // success test.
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

    Host::StandInHost host{modelWithALevel()};
    PluginVorinDelegate delegate;
    QStringList shownErrors;
    CapturedLog log;
};

} // namespace

TEST_F(PluginVorinDelegateProjectTest, connectingMakesTheEstimateProjectOfTheStoredIds)
{
    clickConnect();
    storeServiceProject(QStringLiteral("project-1"));

    connected();

    EXPECT_TRUE(shownErrors.isEmpty()) << shownErrors.join('\n').toStdString();
    // Exactly one load line must appear. The match stops at the opening brace, so the descriptor's
    // value itself is not compared.
    EXPECT_EQ(log.lines()
                  .filter("I: Loading assigned standards by vorin project descriptor: "
                          "project-1 tolvo project descriptor: {")
                  .size(),
              1);
    EXPECT_TRUE(mainWindowButtonEnabled());
}

TEST_F(PluginVorinDelegateProjectTest, aProjectThatCannotBeMadeIsShownWithItsReason)
{
    // No service project id is stored here, so loading fails with "vorin project UUID is not
    // specified".
    clickConnect();

    connected();

    EXPECT_EQ(shownErrors, QStringList{"global/Vorin project load error: vorin project UUID is "
                                       "not specified"});
    // Even when loading fails, the main-window button stays enabled.
    EXPECT_TRUE(mainWindowButtonEnabled());
}

TEST_F(PluginVorinDelegateProjectTest, aSettingThatCannotBeReadIsShownByName)
{
    clickConnect();
    const QUuid vorinProject =
        Host::toUuid(PluginSettings::projectAttribute(PluginSettings::VorinProjectUuid).id);
    // Removes the level assignment of the service project UUID setting after the settings were
    // made. Reading it then fails, and the PluginSettings message, naming only that setting, is
    // wrapped in the project load error.
    host.model()->write([&](Host::ModelData &data) {
        data.propertyDefinitions.at(vorinProject).objectTypes.clear();
    });

    connected();

    EXPECT_EQ(shownErrors,
              QStringList{"global/Vorin project load error: PluginSettings/The project settings "
                          "could not be stored in the model (\"Project UUID in Z9 Vorin\"). "
                          "Connect to Z9 Vorin again; if that fails, reopen the project."});
    EXPECT_TRUE(mainWindowButtonEnabled());
}

TEST_F(PluginVorinDelegateProjectTest, aClosingProjectTakesTheLevelNamesItShowedWithIt)
{
    // The first lookup fills PropertyBuilder's level name cache from the current model.
    EXPECT_EQ(PropertyBuilder::objectLevelName(1).value_or(QString()), QStringLiteral("Этаж 1"));

    QTemporaryDir folder;
    const QString nextModel = folder.filePath(QStringLiteral("next.json"));
    QFile file(nextModel);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The replacement model gives level 1 a different name, so a stale cached value can be told
    // apart from a fresh read.
    file.write(R"({"objects": [{"id": 1, "type": "level", "name": "Отметка +3.300"}]})");
    file.close();
    host.loadModel(nextModel);
    EXPECT_EQ(PropertyBuilder::objectLevelName(1).value_or(QString()), QStringLiteral("Этаж 1"))
        << "names stay cached while the project is open";

    // reset clears the cache, so the next lookup reads the newly loaded model's name.
    delegate.reset();

    EXPECT_EQ(PropertyBuilder::objectLevelName(1).value_or(QString()),
              QStringLiteral("Отметка +3.300"));
}
