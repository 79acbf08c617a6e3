#pragma once

#include "model/ModelData.h"

#include <QString>

#include <windows.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Host {

// Faults that tests install per host method ("IApplication::GetLocale"): a call that fails with
// a chosen HRESULT and description, or a getter that succeeds with a null result. A fault given
// an object id hits only the calls on the host objects that serve that model object (the object
// itself, its quantity containers and quantities, its layers and its reinforcement usages);
// without one it hits every call of the method. Where both are installed for a call, the one
// for the object is taken first.
class FaultInjector final
{
public:
    struct Failure
    {
        HRESULT result;
        QString description;
    };

    // The next call of the method fails.
    void failNext(const std::string &method, HRESULT result, const QString &description,
                  std::optional<ObjectId> object = std::nullopt);
    // Every call of the method fails until the faults are cleared.
    void failAlways(const std::string &method, HRESULT result, const QString &description,
                    std::optional<ObjectId> object = std::nullopt);
    // The next call of the getter succeeds with a null result.
    void returnNullNext(const std::string &method, std::optional<ObjectId> object = std::nullopt);
    // Every call of the getter succeeds with a null result until the faults are cleared.
    void returnNullAlways(const std::string &method, std::optional<ObjectId> object = std::nullopt);
    void clear();

    // Consumes one installed failure of the method for a call on a host object that serves
    // `servedObject` (none: a host object that serves no model object), if there is one.
    std::optional<Failure> takeFailure(const std::string &method,
                                       std::optional<ObjectId> servedObject = std::nullopt);
    // Consumes one installed null result of the method for such a call; true when there was one.
    bool takeNullResult(const std::string &method,
                        std::optional<ObjectId> servedObject = std::nullopt);

private:
    // The method and, for a fault scoped to one model object, that object.
    using Target = std::pair<std::string, std::optional<ObjectId>>;

    struct Failing
    {
        Failure failure;
        int remaining; // 0: every call
    };

    std::mutex m_mutex;
    std::map<Target, Failing> m_failures;
    std::map<Target, int> m_nullResults; // remaining count, 0: every call
};

} // namespace Host
