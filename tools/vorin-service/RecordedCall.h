#pragma once

#include <QJsonObject>

#include <string>

namespace VorinService {

// One request as the service received it: the operation, the HTTP Basic user name that came
// with it (empty when none), whether its credentials were accepted, and the decoded request
// element, member by member (a nil element is a JSON null, a list is an array). A refused
// request is recorded from its HTTP head alone: its operation comes from the SOAP action and
// its request element is empty. Passwords are never kept.
struct RecordedCall
{
    std::string operation;
    std::string user;
    bool authorised = false;
    QJsonObject request;
};

} // namespace VorinService
