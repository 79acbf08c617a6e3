/*
 * Builds Fault values. Each factory starts from a default Fault of kind None with no wait and no
 * list name, and sets only its own fields. after and forParamName return changed copies, so calls
 * chain, as in Fault::httpStatus(503).after(wait).forParamName(name).
 */
#include "Fault.h"

namespace VorinService {

Fault Fault::httpStatus(int status)
{
    Fault fault;
    fault.kind = Kind::HttpStatus;
    fault.status = status;
    return fault;
}

Fault Fault::soapFault(std::string faultString, std::string detail)
{
    Fault fault;
    fault.kind = Kind::SoapFault;
    fault.faultString = std::move(faultString);
    fault.faultDetail = std::move(detail);
    return fault;
}

Fault Fault::dropConnection()
{
    Fault fault;
    fault.kind = Kind::DropConnection;
    return fault;
}

Fault Fault::errorAnswer(std::optional<std::string> description)
{
    Fault fault;
    fault.kind = Kind::ErrorAnswer;
    fault.errorDescription = std::move(description);
    return fault;
}

Fault Fault::delay(std::chrono::milliseconds delay)
{
    // A None fault with a wait: the request is still answered normally, only later.
    return Fault().after(delay);
}

Fault Fault::after(std::chrono::milliseconds wait) const
{
    Fault delayed = *this;
    delayed.wait = wait;
    return delayed;
}

Fault Fault::forParamName(std::string name) const
{
    Fault narrowed = *this;
    narrowed.paramName = std::move(name);
    return narrowed;
}

} // namespace VorinService
