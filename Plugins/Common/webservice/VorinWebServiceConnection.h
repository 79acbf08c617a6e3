#pragma once

#include "BuildingObjectInfo.h"
#include "ConnectionInfo.h"
#include "ConnectionParts.h"
#include "ErrorCode.h"
#include "WebServiceProxy.h"

#include <QString>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <vector>

// The functions that call the estimating service. Each runs on a pool thread and returns its
// result or the ErrorCode of the failure; failed checks are logged through the check reporter.
namespace WebService {

// Asks the service for its version with the given credentials, on a proxy of its own and
// without the command factories' mutex; accepts versions 2.0.x.x.
boost::variant<ConnectionInfo, ErrorCode> connectToWebService(Url url, Username username,
                                                              Password password);

// The service's construction projects in the service's order.
boost::variant<std::vector<BuildingObjectInfo>, ErrorCode> getBuildingObjects(Proxy proxy);

// Tells the service which construction project the host project (`first`, its UUID text)
// works on.
boost::optional<ErrorCode> setBuildingObject(Proxy proxy, QString first, QString buildingObjectId);

} // namespace WebService
