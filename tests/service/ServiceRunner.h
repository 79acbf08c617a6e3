#pragma once

#include "ServerLimits.h"
#include "ServiceData.h"

#include <memory>
#include <string>

class QString;

namespace VorinService {
class SoapServer;
class StandInService;
} // namespace VorinService

// Runs the stand-in estimating service in this process on a free port of 127.0.0.1 for as long
// as it lives. Integration tests connect to url() with user() and password(), and read what
// the service received (it records calls) or set its faults and version through service().
class ServiceRunner final
{
public:
    // Serves the repository's sample data.
    ServiceRunner();
    explicit ServiceRunner(VorinService::ServiceData data, VorinService::ServerLimits limits = {});
    ~ServiceRunner();
    ServiceRunner(const ServiceRunner &) = delete;
    ServiceRunner &operator=(const ServiceRunner &) = delete;

    static QString sampleDataFile();
    static VorinService::ServiceData sampleData();

    // The endpoint as a user would type it: http://127.0.0.1:PORT/vorin30/ws/bim.z9ws
    std::string url() const;
    std::string user() const;
    std::string password() const;
    int port() const;
    VorinService::StandInService &service() const;

private:
    std::unique_ptr<VorinService::StandInService> m_service;
    std::unique_ptr<VorinService::SoapServer> m_server;
    int m_port = 0;
};
