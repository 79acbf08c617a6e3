/*
 * Keeps exceptions from crossing into the host: the work runs inside a catch-all, and the caught
 * exception is turned into text, logged, and shown to the user when the caller asks for it.
 */
#include "HostBoundary.h"

#include "HostStrings.h"
#include "PluginFunctors.h"
#include "PluginLog.h"

#include <LogText.h>

#include <comdef.h>

#include <QString>

#include <exception>

namespace {

// The text of the exception being handled; call only inside a catch block.
QString currentExceptionText()
{
    try {
        // Rethrows the exception in flight so that the clauses below can tell its type.
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (const _com_error &error) {
        const _bstr_t description = error.Description();
        // Uses the host's description when the error carries one, otherwise the system text for
        // its code.
        return description.length() > 0 ? toQString(description.copy(false))
                                        : QString::fromUtf8(error.ErrorMessage());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

void showErrorAtBoundary(const char *boundary, const QString &text)
{
    // Without a showError function the text can only be logged.
    if (!showError) {
        qCCritical(pluginVorinLog).noquote()
            << boundary << "could not show the error:" << LogText::oneLine(text);
        return;
    }
    try {
        showError(LogText::bounded(text));
    } catch (...) {
        qCCritical(pluginVorinLog).noquote()
            << boundary << "could not show the error:" << LogText::oneLine(currentExceptionText());
    }
}

bool runAtHostBoundary(const char *boundary, BoundaryReport report,
                       const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        const QString text = currentExceptionText();
        qCCritical(pluginVorinLog).noquote() << boundary << "failed:" << LogText::oneLine(text);
        if (report == BoundaryReport::LogAndShow)
            showErrorAtBoundary(boundary, text);
        return false;
    }
}
