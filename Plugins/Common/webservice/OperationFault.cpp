/*
 * Builds a one-line description of a failed call, such as Operation: "op", "fault string",
 * "detail".
 */
#include "OperationFault.h"

#include "LogText.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

namespace {

void appendQuoted(std::string &description, const char *text)
{
    description += '"';
    description += text;
    description += '"';
}

// The service's own text, on the report's one line and cut to its head.
void appendFaultPart(std::string &description, const char *part)
{
    // A missing part adds neither its comma nor its quotation marks.
    if (part == nullptr)
        return;
    description += ", ";
    appendQuoted(description, LogText::oneLine(std::string_view(part)).c_str());
}

} // namespace

std::string formatOperationFault(CM_USCOREBIMSoapBindingProxy &proxy, const char *operation)
{
    std::string description = "Operation: ";
    // A null operation is written as an empty quoted name.
    appendQuoted(description, operation != nullptr ? operation : "");
    appendFaultPart(description, proxy.soap_fault_string());
    appendFaultPart(description, proxy.soap_fault_detail());
    return description;
}
