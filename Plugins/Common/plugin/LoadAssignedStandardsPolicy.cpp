#include "LoadAssignedStandardsPolicy.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString policyKey = QStringLiteral("load_assigned_standards_policy");
const QString iniFileRelativePath =
    QStringLiteral("/Tolvo Software/Tolvo Architecture/TolvoPluginVorinSettings.ini");

const QString onWord = QStringLiteral("on");
const QString offWord = QStringLiteral("off");
const QString visibleWord = QStringLiteral("visible");

QString wordOf(LoadAssignedStandardsPolicy policy)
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
    const QString word = settings.value(policyKey).toString();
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
    settings.setValue(policyKey, wordOf(policy));
}
