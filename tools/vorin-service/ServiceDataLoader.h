#pragma once

#include "ServiceData.h"

class QByteArray;
class QString;

namespace VorinService {

// Reads the service's seed data from its JSON form; throws std::runtime_error naming the first
// malformed entry, so a broken data file stops the service at start instead of serving half of it.
class ServiceDataLoader final
{
public:
    static ServiceData fromJson(const QByteArray &json);
    static ServiceData fromFile(const QString &path);
};

} // namespace VorinService
