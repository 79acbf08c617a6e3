/*
 * Keeps the plug-in's project settings as string properties on the first level object of the host
 * model. Construction finds that level. For each of the four definitions, it then registers the
 * property if needed and assigns it to the level type until the level carries it. Last, it fills
 * an empty Tolvo project UUID with a new GUID. value and setValue reach the property through
 * carriedProperty, which looks it up by the definition's GUID, and writes run inside a host
 * operation that is started and then applied.
 */
#include "PluginSettings.h"

#include "HostStrings.h"
#include "PluginLog.h"
#include "ProjectSettingsError.h"

#include <LogText.h>

#include <QDebug>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The host's level type: the properties are assigned to it and stored on the first level.
constexpr GUID levelObjectType{
    0xC3CE17FF, 0x6F28, 0x411F, {0xB1, 0x8D, 0x74, 0xFE, 0x95, 0x7B, 0x2B, 0xA8}};

// The same text goes to the log and into the thrown exception.
const char emptyLevelsText[] = "Empty levels collection.";
const char projectUuidNotSetText[] = "Failed to set tolvo project UUID";

// Makes a fresh GUID in the braced text form that StringFromCLSID writes; the COM-allocated text
// is freed once it has been copied into the QString.
QString newGuidText()
{
    GUID guid{};
    CoCreateGuid(&guid);
    LPOLESTR text = nullptr;
    StringFromCLSID(guid, &text);
    const QString result = toQStringUpToZero(text);
    CoTaskMemFree(text);
    return result;
}

} // namespace

// Member order matters here: m_propertyManager and m_carrier are initialised from m_project, which
// is declared first and so is already set.
PluginSettings::PluginSettings(Tolvo::IProjectPtr project)
    : m_project(std::move(project))
    , m_propertyManager(m_project->GetPropertyManager())
    , m_carrier(findFirstLevel())
{
    // Without a level the settings have nowhere to go: nothing is registered then.
    if (!m_carrier) {
        qCCritical(pluginVorinLog) << emptyLevelsText;
        throw std::runtime_error(emptyLevelsText);
    }
    // The properties are ensured before the UUID, because ensureTolvoProjectUuid reads and writes
    // through carriedProperty.
    ensureCarriedSettings();
    ensureTolvoProjectUuid();
}

const std::vector<PluginSettings::ProjectAttribute> &PluginSettings::projectAttributes()
{
    // Built once on first use; each GUID identifies a property in the host, and each name is the
    // one the host shows.
    static const std::vector<ProjectAttribute> attributes{
        {{0x82B29A65, 0xC85D, 0x472F, {0x87, 0x9F, 0x40, 0x92, 0xC4, 0x71, 0xD1, 0x14}},
         "Web service URL",
         Tolvo::PropertyValueType_String,
         WebServiceUrl},
        {{0x01811071, 0xB729, 0x413F, {0xB2, 0xA8, 0xF6, 0x89, 0x83, 0xC9, 0x0E, 0xA5}},
         "Web service username",
         Tolvo::PropertyValueType_String,
         WebServiceUsername},
        {{0x785786FC, 0x9554, 0x4D90, {0x0A, 0x8E, 0xAF, 0x12, 0x2C, 0x62, 0x60, 0xC7}},
         "Tolvo project UUID",
         Tolvo::PropertyValueType_String,
         TolvoProjectUuid},
        {{0x75922AA8, 0x2B03, 0x47A4, {0xB9, 0xBD, 0x60, 0xF4, 0xCD, 0xEC, 0xC4, 0xB3}},
         "Project UUID in Z9 Vorin",
         Tolvo::PropertyValueType_String,
         VorinProjectUuid},
    };
    return attributes;
}

const PluginSettings::ProjectAttribute &PluginSettings::projectAttribute(Key key)
{
    for (const ProjectAttribute &attribute : projectAttributes()) {
        if (attribute.key == key)
            return attribute;
    }
    // A key outside the table gets this fallback definition instead of a failure.
    static const ProjectAttribute unknown{GUID{}, "you should not see this text",
                                          Tolvo::PropertyValueType_String, key};
    return unknown;
}

QString PluginSettings::settingName(Key key)
{
    // The _bstr_t's conversion to narrow text gives the name, which is read as UTF-8.
    return QString::fromUtf8(static_cast<const char *>(projectAttribute(key).name));
}

QString PluginSettings::value(Key key) const
{
    // A ProjectSettingsError from carriedProperty is also a std::exception, so it is logged here
    // and thrown again as a new one for this setting. A _com_error from the host does not derive
    // from std::exception and passes through unchanged.
    try {
        _bstr_t text = carriedProperty(key)->GetStringValue();
        // Up to the first zero character: the host hands out property values that way.
        return toQStringUpToZero(text.GetBSTR());
    } catch (const std::exception &error) {
        qCCritical(pluginVorinLog).noquote() << "Could not read user attribute. Error:"
                                             << LogText::oneLine(QString::fromUtf8(error.what()));
        throw ProjectSettingsError({settingName(key)});
    }
}

bool PluginSettings::setValue(Key key, const QString &text)
{
    try {
        qCDebug(pluginVorinLog) << "Create tolvo operation";
        // The write is wrapped in a host operation: it is created from the model and started, and
        // it is applied only after the value has been put.
        const Tolvo::IOperationPtr operation = m_project->GetModel()->CreateOperation();
        qCDebug(pluginVorinLog) << "Start tolvo operation";
        operation->Start();
        qCDebug(pluginVorinLog).noquote() << "Get IProperty for" << settingName(key);
        const Tolvo::IPropertyPtr property = carriedProperty(key);
        qCDebug(pluginVorinLog) << "Set property value";
        property->PutStringValue(toBstr(text));
        qCDebug(pluginVorinLog) << "Apply operation";
        operation->Apply();
        return true;
    } catch (const std::exception &error) {
        qCCritical(pluginVorinLog).noquote() << "Could not set user attribute. Error:"
                                             << LogText::oneLine(QString::fromUtf8(error.what()));
        return false;
    }
}

Tolvo::IPropertyPtr PluginSettings::carriedProperty(Key key) const
{
    // Looks the property up on the level by the definition's GUID; a null result means the level
    // does not carry it.
    Tolvo::IPropertyPtr property =
        m_carrier->GetProperties()->GetProperty(projectAttribute(key).id);
    if (!property)
        throw ProjectSettingsError({settingName(key)});
    return property;
}

Tolvo::IModelObjectPtr PluginSettings::findFirstLevel() const
{
    const Tolvo::IModelObjectCollectionPtr objects = m_project->GetModel()->GetObjects();
    // The count is asked on every step, as the host may answer it afresh.
    for (LONG index = 0; index < objects->GetCount(); ++index) {
        Tolvo::IModelObjectPtr object = objects->GetByIndex(index);
        // The first object in collection order with the level type carries the settings.
        if (object->GetObjectType() == levelObjectType)
            return object;
    }
    // A null result makes the constructor throw.
    return nullptr;
}

void PluginSettings::ensureCarriedSettings() const
{
    // Every definition is tried even after one fails, so the error names all unavailable settings
    // at once.
    QStringList unavailable;
    for (const ProjectAttribute &attribute : projectAttributes()) {
        if (!carryOnLevels(attribute))
            unavailable << settingName(attribute.key);
    }
    if (unavailable.isEmpty())
        return;
    // No settings are made while one of them is left out: the next construction tries again.
    const ProjectSettingsError error(unavailable);
    qCCritical(pluginVorinLog).noquote() << QString::fromUtf8(error.what());
    throw error;
}

bool PluginSettings::carryOnLevels(const ProjectAttribute &attribute) const
{
    const QString name = settingName(attribute.key);
    try {
        // A property the level already carries is neither registered nor assigned again, so a
        // later construction on the same project changes nothing.
        if (carries(attribute))
            return true;
        if (m_propertyManager->IsRegistered(attribute.id) == VARIANT_FALSE) {
            qCInfo(pluginVorinLog).noquote() << "Adding tolvo project attribute:" << name;
            m_propertyManager->RegisterProperty(attribute.id, attribute.name, attribute.valueType);
        } else {
            // An earlier registration was cut off before its assignment.
            qCInfo(pluginVorinLog).noquote()
                << "Assigning tolvo project attribute to levels:" << name;
        }
        m_propertyManager->AssignToObjectType(attribute.id, levelObjectType);
        // Checked again after the assignment, so true means the level really shows the property
        // now.
        return carries(attribute);
    } catch (const std::exception &error) {
        // A failure for one attribute is logged and reported as false, so ensureCarriedSettings
        // still goes on to the others.
        qCCritical(pluginVorinLog).noquote()
            << "Failed to add attribute." << LogText::oneLine(QString::fromUtf8(error.what()));
        return false;
    }
}

bool PluginSettings::carries(const ProjectAttribute &attribute) const
{
    return m_carrier->GetProperties()->GetProperty(attribute.id) != nullptr;
}

void PluginSettings::ensureTolvoProjectUuid()
{
    // A UUID that is already stored is kept, so the project keeps the same UUID from one
    // construction to the next; value throws if the setting cannot be read.
    if (!value(TolvoProjectUuid).isEmpty())
        return;
    if (!setValue(TolvoProjectUuid, newGuidText())) {
        qCCritical(pluginVorinLog) << projectUuidNotSetText;
        throw std::runtime_error(projectUuidNotSetText);
    }
}
