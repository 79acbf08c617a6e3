/*
 * Builds the settings error text from a list of setting names: each name is put in double quotes
 * and the names are joined with commas, so names A and B give "A", "B" in place of %1. what() gets
 * the English text at construction, while userText translates the same source text at call time
 * under the PluginSettings context.
 */
#include "ProjectSettingsError.h"

#include "PluginFunctors.h"

namespace {

const char textContext[] = "PluginSettings";
const char unavailableText[] = "The project settings could not be stored in the model (%1). "
                               "Connect to Z9 Vorin again; if that fails, reopen the project.";

QString quotedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return quoted.join(QLatin1String(", "));
}

} // namespace

ProjectSettingsError::ProjectSettingsError(const QStringList &settingNames)
    : std::runtime_error(
          QString::fromUtf8(unavailableText).arg(quotedNames(settingNames)).toStdString())
    , m_names(quotedNames(settingNames))
{}

QString ProjectSettingsError::userText() const
{
    // Until the plug-in has started there is no translation.
    const QString text =
        translate ? translate(textContext, unavailableText) : QString::fromUtf8(unavailableText);
    return text.arg(m_names);
}
