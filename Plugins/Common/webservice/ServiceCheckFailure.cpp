#include "ServiceCheckFailure.h"

#include "CallAbandonment.h"
#include "CallTransport.h"
#include "CheckReport.h"
#include "LargeReplies.h"
#include "OperationFault.h"
#include "PluginLog.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <string>

namespace WebService {

namespace {

// The source named in the reports of failed checks of the service functions.
const char *const serviceFunctionsFile =
    R"(..\..\..\Plugins\Common\webservice\VorinWebServiceConnection)";

// What the user is told of a failed call whose status alone would read "WebService error N".
QString failureDescription(const struct soap *context, int status)
{
    if (replyExceededLength(context))
        return QStringLiteral("ответ веб сервиса превышает допустимый размер");
    switch (status) {
    // No complete answer: the service closed the connection, or its reply did not end within
    // the receive time-out.
    case SOAP_EOF:
        return QStringLiteral("веб сервис не ответил");
    case SOAP_OCCURS:
        return QStringLiteral("ответ веб сервиса содержит больше элементов, чем допустимо");
    // References between the elements of the reply that name nothing, name an element of
    // another kind, or name a list item that could not be read.
    case SOAP_HREF:
    case SOAP_MISSING_ID:
    case SOAP_DUPLICATE_ID:
        return QStringLiteral("ответ веб сервиса содержит неверные ссылки между элементами");
    default:
        return {};
    }
}

} // namespace

ErrorCode failedServiceCall(CM_USCOREBIMSoapBindingProxy &proxy, int status, const char *expression,
                            const char *kind, const char *operation, int line)
{
    // A reply cut off at its deadline is a service that did not answer, whatever part of the
    // reply the runtime was reading.
    if (replyTimedOut(proxy.soap))
        status = SOAP_EOF;
    // The plug-in stopping ended the call, not the service: no failed check to report.
    if (callAbandoned(proxy.soap)) {
        qCInfo(pluginVorinLog) << "Call abandoned at stop:" << operation;
    } else {
        const std::string description = formatOperationFault(proxy, operation);
        reportCheckFailure("", expression, kind, description.c_str(), serviceFunctionsFile, line,
                           status);
    }
    ErrorCode error{status, ErrorCode::WebServiceTransport, {}};
    const QString text = failureDescription(proxy.soap, status);
    if (!text.isEmpty())
        error.details[ErrorCode::descriptionKey] = text;
    return error;
}

ErrorCode failedServiceCheck(const char *expression, const char *kind, const char *description,
                             int line, ErrorCode error)
{
    reportCheckFailure("", expression, kind, description, serviceFunctionsFile, line, 0);
    return error;
}

} // namespace WebService
