/*
 * Builds the report of one failed check as a single text and logs it as one warning: a headline,
 * then an indented line for each of description, file, line and error that was given.
 */
#include "CheckReport.h"

#include "PluginLog.h"

#include <QByteArray>

namespace {

const char *orEmpty(const char *text)
{
    return text != nullptr ? text : "";
}

QByteArray firstLine(const char *prefix, const char *expression)
{
    // A null or empty expression gives a "Check failed:" headline with only the prefix; otherwise
    // the expression follows the prefix on an "Assertion failed:" headline.
    if (*orEmpty(expression) == '\0')
        return QByteArray("Check failed: ") + orEmpty(prefix) + '\n';
    return QByteArray("Assertion failed: ") + orEmpty(prefix) + ' ' + expression + '\n';
}

} // namespace

void reportCheckFailure(const char *prefix, const char *expression, const char * /*kind*/,
                        const char *description, const char *file, std::int32_t line,
                        std::int32_t error)
{
    QByteArray report = firstLine(prefix, expression);
    if (description != nullptr)
        report += QByteArray("    ") + description + '\n';
    if (file != nullptr)
        report += QByteArray("    file:  ") + file + '\n';
    if (line != 0)
        report += "    line:  " + QByteArray::number(line) + '\n';
    if (error != 0)
        report += "    error: " + QByteArray::number(error) + '\n';
    // The report goes in as a "%s" argument, so a percent sign in any text is written as it is.
    qCWarning(pluginVorinLog, "%s", report.constData());
}
