#include "StandInService.h"

namespace VorinService {

StandInService::StandInService(ServiceData data)
    : m_store(std::move(data))
{}

} // namespace VorinService
