#include "LoadAssignedStandardsPolicy.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

// Qt's settings cache keeps keys and values until the process ends, after this library may have
// been unloaded; so what is handed to QSettings is built at run time, never static data of ours.
const QLatin1String policyKey("load_assigned_standards_policy");
const QString iniFileRelativePath =
    QStringLiteral("/Tolvo Software/Tolvo Architecture/TolvoPluginVorinSettings.ini");

const QLatin1String onWord("on");
const QLatin1String offWord("off");
const QLatin1String visibleWord("visible");

QLatin1String wordOf(LoadAssignedStandardsPolicy policy)
{
    switch (policy) {
    case LoadAssignedStandardsPolicy::Off:
        return offWord;
    case LoadAssignedStandardsPolicy::Visible:
        return visibleWord;
    case LoadAssignedStandardsPolicy::On:
        break;
    }
    return onWord;
}

} // namespace

QString pluginIniFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           iniFileRelativePath;
}

LoadAssignedStandardsPolicy readLoadAssignedStandardsPolicy(LoadAssignedStandardsPolicy current)
{
    const QSettings settings(pluginIniFilePath(), QSettings::IniFormat);
    const QString word = settings.value(QString(policyKey)).toString();
    // "on" is the default and is not told apart from an unknown word: both keep the policy.
    if (word.compare(offWord, Qt::CaseInsensitive) == 0)
        return LoadAssignedStandardsPolicy::Off;
    if (word.compare(visibleWord, Qt::CaseInsensitive) == 0)
        return LoadAssignedStandardsPolicy::Visible;
    return current;
}

void writeLoadAssignedStandardsPolicy(LoadAssignedStandardsPolicy policy)
{
    QSettings settings(pluginIniFilePath(), QSettings::IniFormat);
    settings.setValue(QString(policyKey), QString(wordOf(policy)));
}
