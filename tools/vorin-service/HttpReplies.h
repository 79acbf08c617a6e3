#pragma once

#include <string>

namespace VorinService {

// Whole HTTP replies the service writes itself, outside the SOAP runtime. Each closes the
// connection.
namespace HttpReplies {

// A bare HTTP status without a SOAP body, as a front server sends it (401 with the challenge).
std::string status(int code);
// A SOAP 1.2 Sender fault with the reason, for refusals made before the SOAP runtime reads the
// request. The reason is the service's own text, written as it is.
std::string soap12SenderFault(const std::string &reason);
// The answer of a SOAP 1.2 node to a SOAP 1.1 message: a SOAP 1.1 VersionMismatch fault with
// the Upgrade header that names the envelope it understands.
std::string soap11VersionMismatch();

} // namespace HttpReplies
} // namespace VorinService
