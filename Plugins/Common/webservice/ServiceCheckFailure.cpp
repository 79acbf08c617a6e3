#include "ServiceCheckFailure.h"

#include "CheckReport.h"
#include "OperationFault.h"

#include "stdsoap2.h"

#include <string>

namespace WebService {

namespace {

// The source named in the reports of failed checks of the service functions.
const char *const serviceFunctionsFile =
    R"(..\..\..\Plugins\Common\webservice\VorinWebServiceConnection)";

} // namespace

ErrorCode failedServiceCall(CM_USCOREBIMSoapBindingProxy &proxy, int status, const char *expression,
                            const char *kind, const char *operation, int line)
{
    const std::string description = formatOperationFault(proxy, operation);
    reportCheckFailure("", expression, kind, description.c_str(), serviceFunctionsFile, line,
                       status);
    ErrorCode error{status, ErrorCode::WebServiceTransport, {}};
    // A call that got no answer at all, because the receive time-out fired on a stalled service
    // or the service closed the connection, would otherwise read "WebService error -1".
    if (status == SOAP_EOF)
        error.details[ErrorCode::descriptionKey] = QStringLiteral("веб сервис не ответил");
    return error;
}

ErrorCode failedServiceCheck(const char *expression, const char *kind, const char *description,
                             int line, ErrorCode error)
{
    reportCheckFailure("", expression, kind, description, serviceFunctionsFile, line, 0);
    return error;
}

} // namespace WebService
