#include "FaultInjector.h"

namespace Host {
namespace {

// The fault installed for a call of `method` on a host object serving `servedObject`: the one
// scoped to that object before the one for every object.
template<class Faults>
typename Faults::iterator faultFor(Faults &faults, const std::string &method,
                                   const std::optional<ObjectId> &servedObject)
{
    if (servedObject) {
        const auto scoped = faults.find({method, servedObject});
        if (scoped != faults.end())
            return scoped;
    }
    return faults.find({method, std::nullopt});
}

// Counts one use of a fault with `remaining` uses left (0: every call); true when it is used up.
bool usedUp(int &remaining)
{
    return remaining > 0 && --remaining == 0;
}

} // namespace

void FaultInjector::failNext(const std::string &method, HRESULT result, const QString &description,
                             std::optional<ObjectId> object)
{
    const std::lock_guard lock(m_mutex);
    m_failures[{method, object}] = {{result, description}, 1};
}

void FaultInjector::failAlways(const std::string &method, HRESULT result,
                               const QString &description, std::optional<ObjectId> object)
{
    const std::lock_guard lock(m_mutex);
    m_failures[{method, object}] = {{result, description}, 0};
}

void FaultInjector::returnNullNext(const std::string &method, std::optional<ObjectId> object)
{
    const std::lock_guard lock(m_mutex);
    m_nullResults[{method, object}] = 1;
}

void FaultInjector::returnNullAlways(const std::string &method, std::optional<ObjectId> object)
{
    const std::lock_guard lock(m_mutex);
    m_nullResults[{method, object}] = 0;
}

void FaultInjector::clear()
{
    const std::lock_guard lock(m_mutex);
    m_failures.clear();
    m_nullResults.clear();
}

std::optional<FaultInjector::Failure>
FaultInjector::takeFailure(const std::string &method, std::optional<ObjectId> servedObject)
{
    const std::lock_guard lock(m_mutex);
    const auto found = faultFor(m_failures, method, servedObject);
    if (found == m_failures.end())
        return std::nullopt;
    const Failure failure = found->second.failure;
    if (usedUp(found->second.remaining))
        m_failures.erase(found);
    return failure;
}

bool FaultInjector::takeNullResult(const std::string &method, std::optional<ObjectId> servedObject)
{
    const std::lock_guard lock(m_mutex);
    const auto found = faultFor(m_nullResults, method, servedObject);
    if (found == m_nullResults.end())
        return false;
    if (usedUp(found->second))
        m_nullResults.erase(found);
    return true;
}

} // namespace Host
