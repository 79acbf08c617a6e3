#include "ServiceCheckFailure.h"

#include "CheckReport.h"
#include "OperationFault.h"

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
    return ErrorCode{status, ErrorCode::WebServiceTransport, {}};
}

ErrorCode failedServiceCheck(const char *expression, const char *kind, const char *description,
                             int line, ErrorCode error)
{
    reportCheckFailure("", expression, kind, description, serviceFunctionsFile, line, 0);
    return error;
}

} // namespace WebService
