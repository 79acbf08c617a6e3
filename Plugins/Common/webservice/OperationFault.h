#pragma once

#include <string>

class CM_USCOREBIMSoapBindingProxy;

// Describes a failed SOAP call for the check reporter: the operation, then the fault string and
// the fault detail of the proxy's last call when it has them, each in double quotation marks,
// on one line and cut to its head (LogText).
std::string formatOperationFault(CM_USCOREBIMSoapBindingProxy &proxy, const char *operation);
