#pragma once

#include "ErrorCode.h"

#include <cstdint>

class CM_USCOREBIMSoapBindingProxy;

namespace WebService {

// Reports a failed SOAP call of a service function through the check reporter, with the
// proxy's fault, and gives the call's status as an error of the web service's transport; a call
// that got no answer carries a description that says so. A call that stopping the plug-in
// abandoned did not fail at the service: it is logged once as abandoned, at info level.
ErrorCode failedServiceCall(CM_USCOREBIMSoapBindingProxy &proxy, int status, const char *expression,
                            const char *kind, const char *operation, int line);

// Reports a failed check of a service function that is not a SOAP call and gives `error`.
ErrorCode failedServiceCheck(const char *expression, const char *kind, const char *description,
                             int line, ErrorCode error);

} // namespace WebService
