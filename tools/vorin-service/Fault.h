#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace VorinService {

// What the service does instead of (or before) its normal answer to an operation.
struct Fault
{
    enum class Kind {
        None,           // answer normally (after the delay)
        HttpStatus,     // a bare HTTP error status without a SOAP body
        SoapFault,      // a SOAP receiver fault with a fault string and detail
        DropConnection, // close the connection without answering
        ErrorAnswer     // an answer with its error flag set (CreateDocs, GetDocsByBuildingObject)
    };

    static Fault httpStatus(int status);
    static Fault soapFault(std::string faultString, std::string detail);
    static Fault dropConnection();
    // An absent description is sent as nil.
    static Fault errorAnswer(std::optional<std::string> description);
    static Fault delay(std::chrono::milliseconds delay);

    // The same fault, applied after waiting.
    Fault after(std::chrono::milliseconds wait) const;
    // The same fault, applied only to GetDataList requests for this list ("standart", ...).
    Fault forParamName(std::string name) const;

    Kind kind = Kind::None;
    int status = 0;
    std::string faultString;
    std::string faultDetail;
    std::optional<std::string> errorDescription;
    std::chrono::milliseconds wait{0};
    std::string paramName;
};

} // namespace VorinService
