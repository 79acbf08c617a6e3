#pragma once

#include <QJsonObject>

#include <string>

namespace VorinService {

// One request as the service received it: the operation, the HTTP Basic credentials that came
// with it (empty when none) and the decoded request element, member by member (a nil element
// is a JSON null, a list is an array).
struct RecordedCall
{
    std::string operation;
    std::string user;
    std::string password;
    QJsonObject request;
};

} // namespace VorinService
