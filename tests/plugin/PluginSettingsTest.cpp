/*
 * Tests PluginSettings over a StandInHost model. The first construction registers four properties
 * for the level object type and stores a generated project UUID on the first level in collection
 * order; later constructions reuse both. Each write runs through host steps that appear as debug
 * lines. A failed step keeps the old value and logs criticals. The host's faults() object makes
 * chosen calls fail or return null, which drives the failure cases. CapturedLog collects the lines
 * each case checks.
 */
#include "PluginSettings.h"
#include "CapturedLog.h"
#include "ComErrorHandler.h"
#include "ProjectSettingsError.h"

#include <StandInHost.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The captured texts at one level, given by its letter.
QStringList linesAt(const CapturedLog &log, char level)
{
    // For level 'I' the prefix is "I: ", so the line "I: Adding tolvo project attribute: Web
    // service URL" yields "Adding tolvo project attribute: Web service URL".
    const QString prefix = QStringLiteral("%1: ").arg(QLatin1Char(level));
    QStringList texts;
    for (const QString &line : log.lines()) {
        if (line.startsWith(prefix))
            texts << line.mid(prefix.size());
    }
    return texts;
}

// Object type ids given to the model's objects; in these tests only objects of levelType carry
// settings.
const QUuid levelType(QStringLiteral("{C3CE17FF-6F28-411F-B18D-74FE957B2BA8}"));
const QUuid wallType(QStringLiteral("{4329112A-6B65-48D9-9DA8-ABF1F8F36327}"));

// Ids the settings' properties are expected to have, one per settings key, in key order.
const QUuid urlProperty(QStringLiteral("{82B29A65-C85D-472F-879F-4092C471D114}"));
const QUuid usernameProperty(QStringLiteral("{01811071-B729-413F-B2A8-F68983C90EA5}"));
const QUuid tolvoUuidProperty(QStringLiteral("{785786FC-9554-4D90-0A8E-AF122C6260C7}"));
const QUuid vorinUuidProperty(QStringLiteral("{75922AA8-2B03-47A4-B9BD-60F4CDECC4B3}"));

// A host over a model of the given objects, in collection order, with failed host calls
// turned into exceptions as the plug-in installs it.
class PluginSettingsTest : public testing::Test
{
protected:
    // Installed once for the whole suite and cleared after it, so suites that follow start without
    // it.
    static void SetUpTestSuite() { _set_com_error_handler(comErrorHandler); }
    static void TearDownTestSuite() { _set_com_error_handler(nullptr); }

    // Replaces any earlier host with a new one, so each call starts from an unregistered model.
    // The vector order becomes the collection order that decides which level carries the settings.
    void openModel(const std::vector<std::pair<Host::ObjectId, QUuid>> &objects)
    {
        Host::ModelData model;
        for (const auto &[id, type] : objects) {
            Host::ObjectData object;
            object.id = id;
            object.type = type;
            object.name = QStringLiteral("object %1").arg(id);
            model.objects.push_back(object);
        }
        m_host = std::make_unique<Host::StandInHost>(std::move(model));
    }

    // Only valid after openModel, since m_host starts empty.
    Host::StandInHost &host() { return *m_host; }
    Tolvo::IProjectPtr project() const { return m_host->application()->GetProject(); }

    // What the host model keeps for the object; empty when the property was never set.
    std::optional<QString> stored(Host::ObjectId id, const QUuid &property) const
    {
        // The lambda runs inside readObject on the stored object data, and its result is returned
        // as is.
        return m_host->model()->readObject(
            id, [&](const Host::ObjectData *object) -> std::optional<QString> {
                const auto found = object->properties.find(property);
                if (found == object->properties.end())
                    return std::nullopt;
                return found->second;
            });
    }

private:
    std::unique_ptr<Host::StandInHost> m_host;
};

} // namespace

TEST_F(PluginSettingsTest, firstConstructionRegistersTheSettingsAndGivesTheProjectAUuid)
{
    // The wall comes first, so the settings must skip it and land on the level with id 2.
    openModel({{1, wallType}, {2, levelType}});
    const CapturedLog log;

    const PluginSettings settings(project());

    // Copies the definitions out of the model, so the checks below read a snapshot.
    const auto definitions =
        host().model()->read([](const Host::ModelData &data) { return data.propertyDefinitions; });
    const std::pair<QUuid, QString> expected[] = {
        {urlProperty, QStringLiteral("Web service URL")},
        {usernameProperty, QStringLiteral("Web service username")},
        {tolvoUuidProperty, QStringLiteral("Tolvo project UUID")},
        {vorinUuidProperty, QStringLiteral("Project UUID in Z9 Vorin")}};
    ASSERT_EQ(definitions.size(), 4u);
    for (const auto &[id, name] : expected) {
        ASSERT_EQ(definitions.count(id), 1u) << name.toStdString();
        const Host::PropertyDefinition &definition = definitions.at(id);
        EXPECT_EQ(definition.name, name);
        // Value type 2 is the type each of the four settings is registered with.
        EXPECT_EQ(definition.valueType, 2);
        EXPECT_EQ(definition.objectTypes, std::set<QUuid>{levelType});
    }
    // One info line per registered property, in key order.
    EXPECT_EQ(linesAt(log, 'I'),
              QStringList({QStringLiteral("Adding tolvo project attribute: Web service URL"),
                           QStringLiteral("Adding tolvo project attribute: Web service username"),
                           QStringLiteral("Adding tolvo project attribute: Tolvo project UUID"),
                           QStringLiteral("Adding tolvo project attribute: Project UUID in Z9 "
                                          "Vorin")}));

    const std::optional<QString> uuid = stored(2, tolvoUuidProperty);
    ASSERT_TRUE(uuid.has_value());
    // Uppercase hex digits in 8-4-4-4-12 groups inside braces.
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
            .match(*uuid)
            .hasMatch())
        << uuid->toStdString();
    EXPECT_EQ(settings.value(PluginSettings::TolvoProjectUuid), *uuid);
    EXPECT_TRUE(settings.value(PluginSettings::WebServiceUrl).isEmpty());
    EXPECT_TRUE(settings.value(PluginSettings::VorinProjectUuid).isEmpty());
    // The wall, though first in the collection, gets no project UUID.
    EXPECT_FALSE(stored(1, tolvoUuidProperty).has_value()) << "only the level carries settings";
}

TEST_F(PluginSettingsTest, secondConstructionRegistersNothingAndKeepsTheUuid)
{
    openModel({{2, levelType}});
    // The temporary settings object is built and destroyed before the log starts capturing, so
    // only the second construction's lines are checked.
    const QString firstUuid = PluginSettings(project()).value(PluginSettings::TolvoProjectUuid);
    const CapturedLog log;

    const PluginSettings again(project());

    EXPECT_EQ(again.value(PluginSettings::TolvoProjectUuid), firstUuid);
    // No info lines means nothing was registered again.
    EXPECT_TRUE(linesAt(log, 'I').isEmpty()) << linesAt(log, 'I').join('\n').toStdString();
    EXPECT_FALSE(linesAt(log, 'D').contains(QStringLiteral("Create tolvo operation")))
        << "an existing project UUID is not written again";
}

TEST_F(PluginSettingsTest, theFirstLevelInCollectionOrderCarriesTheSettings)
{
    // Level 7 precedes level 3 in the collection, so collection order wins over the lower id.
    openModel({{1, wallType}, {7, levelType}, {3, levelType}});

    PluginSettings settings(project());
    ASSERT_TRUE(settings.setValue(PluginSettings::WebServiceUrl, QStringLiteral("http://a/b")));

    EXPECT_EQ(stored(7, urlProperty), QStringLiteral("http://a/b"));
    EXPECT_TRUE(stored(7, tolvoUuidProperty).has_value());
    EXPECT_FALSE(stored(3, urlProperty).has_value());
    EXPECT_FALSE(stored(3, tolvoUuidProperty).has_value());
}

TEST_F(PluginSettingsTest, aModelWithoutLevelsIsRefused)
{
    openModel({{1, wallType}});
    const CapturedLog log;

    try {
        PluginSettings settings(project());
        FAIL() << "constructed without a level";
    } catch (const std::exception &error) {
        // Construction stops before anything is registered, as the check below confirms.
        EXPECT_STREQ(error.what(), "Empty levels collection.");
    }
    EXPECT_EQ(log.criticals(), QStringList{QStringLiteral("Empty levels collection.")});
    EXPECT_TRUE(host().model()->read([](const Host::ModelData &data) {
        return data.propertyDefinitions.empty();
    })) << "nothing is registered for settings that have nowhere to go";
}

TEST_F(PluginSettingsTest, storedTextsReadBackUnchanged)
{
    openModel({{2, levelType}});
    PluginSettings settings(project());
    // Non-ASCII text, a UUID-shaped text and finally an empty string written over the earlier URL,
    // which shows an empty value is stored and read back too.
    const std::pair<PluginSettings::Key, QString> texts[] = {
        {PluginSettings::WebServiceUrl,
         QString::fromUtf8("http://сервер.пример/vorin30/ws/bim.z9ws")},
        {PluginSettings::WebServiceUsername, QString::fromUtf8("Иванов И. И.")},
        {PluginSettings::VorinProjectUuid, QStringLiteral("6f1c2a0e-0000-4000-8000-000000000001")},
        {PluginSettings::WebServiceUrl, QString()}};

    for (const auto &[key, text] : texts) {
        // A fresh log per write, so the expected debug lines are the five steps of that one write,
        // in order.
        const CapturedLog log;
        ASSERT_TRUE(settings.setValue(key, text));
        EXPECT_EQ(settings.value(key), text);
        EXPECT_EQ(
            linesAt(log, 'D'),
            QStringList({QStringLiteral("Create tolvo operation"),
                         QStringLiteral("Start tolvo operation"),
                         QStringLiteral("Get IProperty for ") +
                             QString::fromUtf8(PluginSettings::projectAttribute(key).name),
                         QStringLiteral("Set property value"), QStringLiteral("Apply operation")}));
    }
}

// Parameterised by the name of the host call that is made to fail.
class FailingSetValueTest
    : public PluginSettingsTest
    , public testing::WithParamInterface<const char *>
{
};

TEST_P(FailingSetValueTest, aFailingHostCallKeepsTheOldValue)
{
    openModel({{2, levelType}});
    PluginSettings settings(project());
    // A first write succeeds, so there is an old value to keep.
    ASSERT_TRUE(settings.setValue(PluginSettings::WebServiceUsername, QStringLiteral("old")));
    // Only the next call to the named method fails, with E_FAIL and the given message.
    host().faults().failNext(GetParam(), E_FAIL, QString::fromUtf8("Модель заблокирована"));
    const CapturedLog log;

    // The failure is reported as false, not thrown.
    EXPECT_FALSE(settings.setValue(PluginSettings::WebServiceUsername, QStringLiteral("new")));

    EXPECT_EQ(settings.value(PluginSettings::WebServiceUsername), QStringLiteral("old"));
    const QStringList critical = log.criticals();
    // Two criticals: the first starts with "COM API error:", the second repeats the host's message
    // after "Could not set user attribute. Error: ".
    ASSERT_EQ(critical.size(), 2);
    EXPECT_TRUE(critical[0].startsWith(QStringLiteral("COM API error:")))
        << critical[0].toStdString();
    EXPECT_EQ(critical[1],
              QString::fromUtf8("Could not set user attribute. Error: Модель заблокирована"));
}

// One instance for each host call of a write: creating, starting and applying the operation,
// getting the property and setting its value.
INSTANTIATE_TEST_SUITE_P(HostCalls, FailingSetValueTest,
                         testing::Values("IModel::CreateOperation", "IOperation::Start",
                                         "IPropertyContainer::GetProperty",
                                         "IProperty::PutStringValue", "IOperation::Apply"));

TEST_F(PluginSettingsTest, aValueSetOutsideAnOperationIsRefusedByTheHost)
{
    openModel({{2, levelType}});
    const PluginSettings settings(project());
    // Index 0 is the only object, the level, which carries the registered properties.
    const Tolvo::IPropertyPtr property =
        project()->GetModel()->GetObjects()->GetByIndex(0)->GetProperties()->GetProperty(
            PluginSettings::projectAttribute(PluginSettings::WebServiceUrl).id);
    const CapturedLog log;
    // A write outside any operation throws, which is why setValue wraps each write in an
    // operation.
    EXPECT_THROW(property->PutStringValue(_bstr_t("http://outside")), std::runtime_error);
    EXPECT_TRUE(settings.value(PluginSettings::WebServiceUrl).isEmpty());
}

namespace {

// Every setting of the constructed settings is written and read back.
void expectEverySettingReadAndWritten(PluginSettings &settings)
{
    // Each value is numbered by its key, for example "value of 1" for the first setting, so a
    // mix-up between settings shows.
    for (const PluginSettings::ProjectAttribute &attribute : PluginSettings::projectAttributes()) {
        SCOPED_TRACE(static_cast<const char *>(attribute.name));
        const QString text = QStringLiteral("value of %1").arg(attribute.key);
        EXPECT_TRUE(settings.setValue(attribute.key, text));
        EXPECT_EQ(settings.value(attribute.key), text);
    }
}

} // namespace

TEST_F(PluginSettingsTest, aFailedRegistrationFailsConstructionNamingTheSettingAndTheNextRegisters)
{
    openModel({{2, levelType}});
    // Only the first registration fails, which is the URL setting, first in key order, so the
    // error below names it.
    host().faults().failNext("IPropertyManager::RegisterProperty", E_FAIL,
                             QStringLiteral("registry is read-only"));
    {
        const CapturedLog log;
        try {
            PluginSettings settings(project());
            FAIL() << "constructed without the URL setting";
        } catch (const ProjectSettingsError &error) {
            EXPECT_STREQ(error.what(),
                         "The project settings could not be stored in the model (\"Web service "
                         "URL\"). Connect to Z9 Vorin again; if that fails, reopen the project.");
        }
        EXPECT_TRUE(log.criticals().contains(
            QStringLiteral("Failed to add attribute. registry is read-only")));
        // The failure happens before the project UUID is written, so none is stored.
        EXPECT_FALSE(stored(2, tolvoUuidProperty).has_value())
            << "a construction that fails stores nothing";
    }

    // The fault was used up, so this construction registers everything and all settings work.
    PluginSettings again(project());
    expectEverySettingReadAndWritten(again);
}

// A registration cut off between registering a property and assigning it to the level type
// (the host busy for a moment) is completed by the next construction: it does not take the
// registered property for a usable one.
TEST_F(PluginSettingsTest, anAssignmentThatFailedIsMadeByTheNextConstruction)
{
    openModel({{1, wallType}, {2, levelType}});
    // The property gets registered but the next assignment to an object type fails once.
    host().faults().failNext("IPropertyManager::AssignToObjectType", E_FAIL,
                             QString::fromUtf8("Модель занята"));
    {
        const CapturedLog log;
        EXPECT_THROW(PluginSettings settings(project()), ProjectSettingsError);
        EXPECT_TRUE(
            log.criticals().contains(QString::fromUtf8("Failed to add attribute. Модель занята")))
            << log.criticals().join('\n').toStdString();
        // The assignment failure is reported as itself, not as an "Invalid pointer" from using the
        // half-registered property.
        EXPECT_TRUE(log.criticals().filter(QStringLiteral("Invalid pointer")).isEmpty())
            << log.criticals().join('\n').toStdString();
    }

    const CapturedLog log;
    PluginSettings again(project());
    // Only the missing assignment is made; no "Adding" line appears, so the property is not
    // registered twice.
    EXPECT_EQ(linesAt(log, 'I'),
              QStringList{QStringLiteral("Assigning tolvo project attribute to levels: Web service "
                                         "URL")});
    expectEverySettingReadAndWritten(again);
    const auto definitions =
        host().model()->read([](const Host::ModelData &data) { return data.propertyDefinitions; });
    EXPECT_EQ(definitions.at(urlProperty).objectTypes, std::set<QUuid>{levelType});
}

TEST_F(PluginSettingsTest, aSettingTheLevelNoLongerCarriesFailsWithItsName)
{
    openModel({{2, levelType}});
    PluginSettings settings(project());
    const QString expected = QStringLiteral(
        "The project settings could not be stored in the model (\"Project UUID in Z9 Vorin\"). "
        "Connect to Z9 Vorin again; if that fails, reopen the project.");

    // GetProperty returns null once, as if the level no longer had the setting.
    host().faults().returnNullNext("IPropertyContainer::GetProperty");
    try {
        settings.value(PluginSettings::VorinProjectUuid);
        FAIL() << "read a setting the level does not carry";
    } catch (const ProjectSettingsError &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), expected);
        // userText gives the same text as what(), since nothing translates it here.
        EXPECT_EQ(error.userText(), expected) << "no translation outside the plug-in";
    }

    // A host call that fails with E_POINTER is also turned into ProjectSettingsError.
    host().faults().failNext("IPropertyContainer::GetProperty", E_POINTER,
                             QStringLiteral("Invalid pointer"));
    EXPECT_THROW(settings.value(PluginSettings::VorinProjectUuid), ProjectSettingsError);

    host().faults().returnNullNext("IPropertyContainer::GetProperty");
    const CapturedLog log;
    // On a write the same error is caught and reported as false, with its text logged as one
    // critical.
    EXPECT_FALSE(settings.setValue(PluginSettings::VorinProjectUuid, QStringLiteral("p-1")));
    EXPECT_EQ(log.criticals(),
              QStringList{QStringLiteral("Could not set user attribute. Error: ") + expected});
}

TEST_F(PluginSettingsTest, aProjectUuidThatCannotBeStoredStopsConstruction)
{
    openModel({{2, levelType}});
    // Every Start fails, so the write of the new project UUID cannot succeed.
    host().faults().failAlways("IOperation::Start", E_FAIL, QStringLiteral("read-only project"));
    const CapturedLog log;

    try {
        PluginSettings settings(project());
        FAIL() << "constructed without a project UUID";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Failed to set tolvo project UUID");
    }
    const QStringList critical = log.criticals();
    ASSERT_FALSE(critical.isEmpty());
    // Other criticals may come first; the last one is the construction's own.
    EXPECT_EQ(critical.last(), QStringLiteral("Failed to set tolvo project UUID"));
    EXPECT_FALSE(stored(2, tolvoUuidProperty).has_value());
}

TEST(PluginSettingsDefinitionsTest, definitionsComeInKeyOrderAndUnknownKeysHaveAPlaceholder)
{
    const auto &definitions = PluginSettings::projectAttributes();
    ASSERT_EQ(definitions.size(), 4u);
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        // Index 0 holds key 1, so the keys run 1 to 4 in table order.
        EXPECT_EQ(definitions[index].key, static_cast<PluginSettings::Key>(index + 1));
        // Equal addresses show that projectAttribute returns the entry in the same table, not a
        // copy.
        EXPECT_EQ(&PluginSettings::projectAttribute(definitions[index].key), &definitions[index]);
    }

    // Key 9 lies outside 1 to 4 and yields a placeholder entry with a null id.
    const auto &unknown = PluginSettings::projectAttribute(static_cast<PluginSettings::Key>(9));
    EXPECT_STREQ(static_cast<const char *>(unknown.name), "you should not see this text");
    EXPECT_EQ(unknown.id, GUID{});
}
