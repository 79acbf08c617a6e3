#include "FaultInjector.h"

namespace Host {

void FaultInjector::failNext(const std::string &method, HRESULT result, const QString &description)
{
    const std::lock_guard lock(m_mutex);
    m_failures[method] = {{result, description}, 1};
}

void FaultInjector::failAlways(const std::string &method, HRESULT result,
                               const QString &description)
{
    const std::lock_guard lock(m_mutex);
    m_failures[method] = {{result, description}, 0};
}

void FaultInjector::returnNullNext(const std::string &method)
{
    const std::lock_guard lock(m_mutex);
    m_nullResults[method] = 1;
}

void FaultInjector::returnNullAlways(const std::string &method)
{
    const std::lock_guard lock(m_mutex);
    m_nullResults[method] = 0;
}

void FaultInjector::clear()
{
    const std::lock_guard lock(m_mutex);
    m_failures.clear();
    m_nullResults.clear();
}

std::optional<FaultInjector::Failure> FaultInjector::takeFailure(const std::string &method)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_failures.find(method);
    if (found == m_failures.end())
        return std::nullopt;
    const Failure failure = found->second.failure;
    if (found->second.remaining > 0 && --found->second.remaining == 0)
        m_failures.erase(found);
    return failure;
}

bool FaultInjector::takeNullResult(const std::string &method)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_nullResults.find(method);
    if (found == m_nullResults.end())
        return false;
    if (found->second > 0 && --found->second == 0)
        m_nullResults.erase(found);
    return true;
}

} // namespace Host
