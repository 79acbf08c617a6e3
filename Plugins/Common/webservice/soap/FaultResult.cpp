// The proxy's reader of a failed reply (the generated proxy is compiled with
// soap_recv_fault renamed to vorin_soap_recv_fault). The runtime maps a fault code
// to a result only when the reply spells the envelope prefix "SOAP-ENV"; a reply
// that binds "env", "soap" or "S" to the envelope namespace would always give 12.
// The code has by then been normalised to our own prefix, so it is compared here as
// text and the result corrected.
#include "soapH.h"

#include <cstring>

// C linkage, as the runtime declares the function it stands in for.
extern "C" int vorin_soap_recv_fault(struct soap *soap, int check);

namespace {

struct FaultCodeResult
{
    const char *code;
    int result;
};

const FaultCodeResult faultCodeResults[] = {
    {"SOAP-ENV:Server", SOAP_SVR_FAULT},
    {"SOAP-ENV:Receiver", SOAP_SVR_FAULT},
    {"SOAP-ENV:Client", SOAP_CLI_FAULT},
    {"SOAP-ENV:Sender", SOAP_CLI_FAULT},
    {"SOAP-ENV:MustUnderstand", SOAP_MUSTUNDERSTAND},
    {"SOAP-ENV:VersionMismatch", SOAP_VERSIONMISMATCH},
};

int resultOfFaultCode(const char *code)
{
    if (code)
        for (const FaultCodeResult &entry : faultCodeResults)
            if (!std::strcmp(code, entry.code))
                return entry.result;
    return SOAP_FAULT;
}

} // namespace

int vorin_soap_recv_fault(struct soap *soap, int check)
{
    const int result = soap_recv_fault(soap, check);
    if (result != SOAP_FAULT)
        return result;
    return soap->error = resultOfFaultCode(*soap_faultcode(soap));
}
