#include "OperationFault.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

namespace {

void appendQuoted(std::string &description, const char *text)
{
    description += '"';
    description += text;
    description += '"';
}

void appendFaultPart(std::string &description, const char *part)
{
    if (part == nullptr)
        return;
    description += ", ";
    appendQuoted(description, part);
}

} // namespace

std::string formatOperationFault(CM_USCOREBIMSoapBindingProxy &proxy, const char *operation)
{
    std::string description = "Operation: ";
    appendQuoted(description, operation != nullptr ? operation : "");
    appendFaultPart(description, proxy.soap_fault_string());
    appendFaultPart(description, proxy.soap_fault_detail());
    return description;
}
