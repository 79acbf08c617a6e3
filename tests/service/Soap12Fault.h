#pragma once

#include <string>

// A fault as an independent SOAP 1.2 client reads it back: the body is parsed with libxml2 and
// checked against the form SOAP 1.2 gives a fault, not against what the service's runtime
// writes.
struct Soap12Fault
{
    // Reads a reply body; problem says what is wrong when it is not a SOAP 1.2 fault.
    static Soap12Fault read(const std::string &body);

    // The local name of Code/Value ("Sender", "Receiver", ...), its prefix resolved to the
    // SOAP 1.2 envelope namespace.
    std::string code;
    // The text of the first Reason/Text.
    std::string reason;
    // Empty for a well-formed SOAP 1.2 fault with a non-empty reason.
    std::string problem;
};
