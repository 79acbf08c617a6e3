#pragma once

#include <Tolvo.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

// The plug-in's settings that belong to the host project and travel with it: texts stored as
// user properties of the model's first level. Construction registers the properties with the
// project once, makes sure the level carries each of them (an assignment to the level type
// that an earlier, interrupted registration missed is made now) and gives the project its own
// UUID the first time.
class PluginSettings final : public QObject
{
    Q_OBJECT

public:
    enum Key : std::int32_t {
        WebServiceUrl = 1,
        WebServiceUsername = 2,
        TolvoProjectUuid = 3,
        VorinProjectUuid = 4,
    };

    // How one setting is registered with the host.
    struct ProjectAttribute
    {
        GUID id;
        _bstr_t name;
        Tolvo::PropertyValueType valueType;
        Key key;
    };

    // Throws std::exception when the model has no level or the project UUID cannot be stored,
    // and ProjectSettingsError when the level still does not carry every setting.
    explicit PluginSettings(Tolvo::IProjectPtr project);

    // The stored text; empty when the level holds none. Throws ProjectSettingsError when the
    // setting cannot be read.
    QString value(Key key) const;
    // Stores the text inside a host operation; false (and logged) when the host refuses it.
    bool setValue(Key key, const QString &text);

    // The four definitions in key order.
    static const std::vector<ProjectAttribute> &projectAttributes();
    // The definition of the key; one named "you should not see this text" for an unknown key.
    static const ProjectAttribute &projectAttribute(Key key);
    // The name of the key's property, as the host shows it.
    static QString settingName(Key key);

private:
    Tolvo::IModelObjectPtr findFirstLevel() const;
    // Throws ProjectSettingsError when the level does not carry every setting afterwards.
    void ensureCarriedSettings() const;
    // True when the level carries the property, registered and assigned to the level type now
    // when it did not; a failure is logged.
    bool carryOnLevels(const ProjectAttribute &attribute) const;
    bool carries(const ProjectAttribute &attribute) const;
    // The level's property of the key; throws ProjectSettingsError when the level has none.
    Tolvo::IPropertyPtr carriedProperty(Key key) const;
    void ensureTolvoProjectUuid();

    const Tolvo::IProjectPtr m_project;
    const Tolvo::IPropertyManagerPtr m_propertyManager;
    const Tolvo::IModelObjectPtr m_carrier; // the first level of the model
};
