/*
 * Keeps, under one mutex, the standing faults and the queued sequences of each operation. inject
 * and injectSequence fill them, clear and clearAll empty them, and faultFor reads them, always
 * using up the front of a sequence before it looks at standing faults.
 */
#include "FaultInjector.h"

#include <iterator>

namespace VorinService {

void FaultInjector::inject(const std::string &operation, Fault fault)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] creates an empty list the first time an operation is named.
    std::vector<Fault> &faults = m_faults[operation];
    for (Fault &existing : faults) {
        // At most one standing fault is kept per list name: injecting two general faults leaves
        // only the second.
        if (existing.paramName == fault.paramName) {
            existing = std::move(fault);
            return;
        }
    }
    faults.push_back(std::move(fault));
}

void FaultInjector::injectSequence(const std::string &operation, std::vector<Fault> faults)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::deque<Fault> &sequence = m_sequences[operation];
    // Appends to a sequence that is already queued instead of replacing it.
    sequence.insert(sequence.end(), std::make_move_iterator(faults.begin()),
                    std::make_move_iterator(faults.end()));
}

void FaultInjector::clear(const std::string &operation)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.erase(operation);
    m_sequences.erase(operation);
}

void FaultInjector::clearAll()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
    m_sequences.clear();
}

std::optional<Fault> FaultInjector::faultFor(const std::string &operation,
                                             const std::string &paramName)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto sequence = m_sequences.find(operation);
    // An emptied sequence stays in the map and simply falls through to the standing faults.
    if (sequence != m_sequences.end() && !sequence->second.empty()) {
        // A queued Fault() is also used up here and returned as a None fault, so its request is
        // answered normally.
        Fault next = std::move(sequence->second.front());
        sequence->second.pop_front();
        return next;
    }
    return standingFault(operation, paramName);
}

std::optional<Fault> FaultInjector::standingFault(const std::string &operation,
                                                  const std::string &paramName) const
{
    const auto found = m_faults.find(operation);
    if (found == m_faults.end())
        return std::nullopt;
    std::optional<Fault> general;
    // A fault narrowed to the request's list name returns at once, while a general one is only
    // kept as a fallback. A request with an empty list name can match only a general fault.
    for (const Fault &fault : found->second) {
        if (fault.paramName.empty())
            general = fault;
        else if (fault.paramName == paramName)
            return fault;
    }
    return general;
}

} // namespace VorinService
