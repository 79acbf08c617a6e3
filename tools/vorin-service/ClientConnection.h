#pragma once

#include <string>

namespace VorinService {

// A client's connection between its requests: the socket, the bytes already read from it that
// begin its next request, and how many requests it has had answered.
struct ClientConnection
{
    int socket = -1;
    std::string received;
    int requestsAnswered = 0;
};

} // namespace VorinService
