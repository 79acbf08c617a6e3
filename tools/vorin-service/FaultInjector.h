#pragma once

#include "Fault.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VorinService {

// The faults tests have set per operation: standing faults stay until cleared; a sequence
// meets the next requests of the operation one by one and is then used up.
class FaultInjector final
{
public:
    // Adds a fault for an operation; a fault narrowed to a list name wins over a general one.
    void inject(const std::string &operation, Fault fault);
    // The next requests of the operation meet these faults in order, one each, before any
    // standing fault; Fault() lets its request be answered normally.
    void injectSequence(const std::string &operation, std::vector<Fault> faults);
    void clear(const std::string &operation);
    void clearAll();
    // The fault for a request of an operation; paramName is the GetDataList list name, or empty.
    // Takes the next fault of the operation's sequence, if there is one.
    std::optional<Fault> faultFor(const std::string &operation, const std::string &paramName);

private:
    std::optional<Fault> standingFault(const std::string &operation,
                                       const std::string &paramName) const;

    std::mutex m_mutex;
    std::map<std::string, std::vector<Fault>> m_faults;
    std::map<std::string, std::deque<Fault>> m_sequences;
};

} // namespace VorinService
