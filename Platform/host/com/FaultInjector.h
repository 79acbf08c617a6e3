#pragma once

#include <QString>

#include <windows.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Host {

// Faults that tests install per host method ("IApplication::GetLocale"): a call that fails with
// a chosen HRESULT and description, or a getter that succeeds with a null result.
class FaultInjector final
{
public:
    struct Failure
    {
        HRESULT result;
        QString description;
    };

    // The next call of the method fails.
    void failNext(const std::string &method, HRESULT result, const QString &description);
    // Every call of the method fails until the faults are cleared.
    void failAlways(const std::string &method, HRESULT result, const QString &description);
    // The next call of the getter succeeds with a null result.
    void returnNullNext(const std::string &method);
    // Every call of the getter succeeds with a null result until the faults are cleared.
    void returnNullAlways(const std::string &method);
    void clear();

    // Consumes one installed failure of the method, if there is one.
    std::optional<Failure> takeFailure(const std::string &method);
    // Consumes one installed null result of the method; true when there was one.
    bool takeNullResult(const std::string &method);

private:
    struct Failing
    {
        Failure failure;
        int remaining; // 0: every call
    };

    std::mutex m_mutex;
    std::map<std::string, Failing> m_failures;
    std::map<std::string, int> m_nullResults; // remaining count, 0: every call
};

} // namespace Host
