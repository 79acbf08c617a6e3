/*
 * Builds the errors and critical log lines for background work that fails. The text of the
 * exception being handled is logged on one line and handed to the user inside a plug-in ErrorCode.
 */
#include "ResultDelivery.h"

#include "LogText.h"
#include "PluginLog.h"

#include <QString>

#include <exception>

namespace WebService {

namespace {

// The text of the exception being handled; call only inside a catch block.
QString currentExceptionText()
{
    try {
        // Rethrowing the exception being handled is how its type is found; outside a catch block
        // this throw would end the program.
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an exception that is not a standard one");
    }
}

} // namespace

ErrorCode backgroundTaskError(const char *task)
{
    // The text is cut once, then logged escaped on one line and put into the description with its
    // line breaks kept.
    const QString text = LogText::bounded(currentExceptionText());
    qCCritical(pluginVorinLog).noquote() << task << "failed:" << LogText::oneLine(text);
    return ErrorCode{ErrorCode::GeneralFailure,
                     ErrorCode::Plugin,
                     {{ErrorCode::descriptionKey,
                       QStringLiteral("Internal error of the plug-in: %1").arg(text)}}};
}

ErrorCode missingResultError()
{
    qCCritical(pluginVorinLog) << "A background task ended without a result";
    return ErrorCode{ErrorCode::GeneralFailure,
                     ErrorCode::Plugin,
                     {{ErrorCode::descriptionKey,
                       QStringLiteral("Internal error of the plug-in: a background task ended "
                                      "without a result")}}};
}

void logEscapedCallbackException()
{
    qCCritical(pluginVorinLog).noquote()
        << "Handling a service result failed:" << LogText::oneLine(currentExceptionText());
}

} // namespace WebService
