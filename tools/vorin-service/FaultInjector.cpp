#include "FaultInjector.h"

namespace VorinService {

void FaultInjector::inject(const std::string &operation, Fault fault)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Fault> &faults = m_faults[operation];
    for (Fault &existing : faults) {
        if (existing.paramName == fault.paramName) {
            existing = std::move(fault);
            return;
        }
    }
    faults.push_back(std::move(fault));
}

void FaultInjector::clear(const std::string &operation)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.erase(operation);
}

void FaultInjector::clearAll()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> FaultInjector::faultFor(const std::string &operation,
                                             const std::string &paramName) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_faults.find(operation);
    if (found == m_faults.end())
        return std::nullopt;
    std::optional<Fault> general;
    for (const Fault &fault : found->second) {
        if (fault.paramName.empty())
            general = fault;
        else if (fault.paramName == paramName)
            return fault;
    }
    return general;
}

} // namespace VorinService
