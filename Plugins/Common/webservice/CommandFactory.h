#pragma once

#include "BuildingObjectInfo.h"
#include "ConnectionInfo.h"
#include "ErrorCode.h"
#include "WebServiceProxy.h"

#include <QString>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CM_USCOREBIMSoapBindingProxy;
class QObject;

namespace WebService {

class StandardsCatalog;

// The handle through which the plug-in talks to the estimating service once connected. Each
// operation makes a command; calling the command runs one service function in the background
// and hands its result to the callback in the thread of the context object. Copies share the
// catalogue and the master proxy.
class CommandFactory final
{
public:
    CommandFactory(ConnectionInfo &&connectionInfo, boost::optional<std::string> &&buildingObject);

    // The handle of one call: a copy of the master proxy (created on first use) with this
    // factory's endpoint and credentials, and the mutex of all factory calls.
    Proxy proxy();

    std::function<void()> getBuildingObjects(
        QObject *context,
        std::function<void(boost::variant<std::vector<BuildingObjectInfo>, ErrorCode>)> callback);
    // Keeps the construction project id at once, before the command runs.
    std::function<void()>
    setBuildingObject(const QString &first, const QString &buildingObjectId, QObject *context,
                      std::function<void(boost::optional<ErrorCode>)> callback);

    ConnectionInfo connectionInfo;
    boost::optional<std::string> buildingObject;
    std::shared_ptr<StandardsCatalog> standardsCatalog;

private:
    std::shared_ptr<CM_USCOREBIMSoapBindingProxy> m_masterProxy;
};

// Connects in the background and hands the callback, in the thread of the context object,
// either a factory for the connection and the given construction project or the error.
void createCommandFactory(const ConnectionInfo &credentials,
                          boost::optional<std::string> buildingObject, QObject *context,
                          std::function<void(boost::variant<CommandFactory, ErrorCode>)> callback);

} // namespace WebService
