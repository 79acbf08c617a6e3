#include "ServiceRunner.h"

#include "ServiceDataLoader.h"
#include "SoapServer.h"
#include "StandInService.h"

#include <QString>

ServiceRunner::ServiceRunner()
    : ServiceRunner(sampleData())
{}

ServiceRunner::ServiceRunner(VorinService::ServiceData data, VorinService::ServerLimits limits)
    : m_service(std::make_unique<VorinService::StandInService>(std::move(data)))
    , m_server(std::make_unique<VorinService::SoapServer>(*m_service, limits))
{
    m_service->recorder().start();
    m_port = m_server->start(0);
}

ServiceRunner::~ServiceRunner()
{
    // Only the server is stopped explicitly; the members are then destroyed in reverse order, so
    // the server goes before the service it uses.
    m_server->stop();
}

QString ServiceRunner::sampleDataFile()
{
    // The path comes from the VORIN_SAMPLE_DATA_FILE macro, so it is fixed when the tests are
    // built.
    return QStringLiteral(VORIN_SAMPLE_DATA_FILE);
}

VorinService::ServiceData ServiceRunner::sampleData()
{
    return VorinService::ServiceDataLoader::fromFile(sampleDataFile());
}

std::string ServiceRunner::url() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/vorin30/ws/bim.z9ws";
}

std::string ServiceRunner::user() const
{
    // The credentials come from the loaded data, so tests log in as whichever user that data
    // names.
    return m_service->store().credentials().user;
}

std::string ServiceRunner::password() const
{
    return m_service->store().credentials().password;
}

int ServiceRunner::port() const
{
    return m_port;
}

VorinService::StandInService &ServiceRunner::service() const
{
    return *m_service;
}
