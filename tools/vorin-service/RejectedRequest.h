#pragma once

#include <stdexcept>

namespace VorinService {

// A request the service refuses (unknown project, document or standard, malformed parameters);
// the message is the reason the client gets back.
class RejectedRequest final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace VorinService
