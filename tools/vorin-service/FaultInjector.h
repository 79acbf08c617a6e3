#pragma once

#include "Fault.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VorinService {

// The faults tests have set per operation; each stays until cleared.
class FaultInjector final
{
public:
    // Adds a fault for an operation; a fault narrowed to a list name wins over a general one.
    void inject(const std::string &operation, Fault fault);
    void clear(const std::string &operation);
    void clearAll();
    // The fault for a request of an operation; paramName is the GetDataList list name, or empty.
    std::optional<Fault> faultFor(const std::string &operation, const std::string &paramName) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<Fault>> m_faults;
};

} // namespace VorinService
