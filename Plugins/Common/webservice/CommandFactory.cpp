#include "CommandFactory.h"

#include "BackgroundWork.h"
#include "CallProxy.h"
#include "PluginLog.h"
#include "ResultDelivery.h"
#include "ServiceCallQueue.h"
#include "VorinWebServiceConnection.h"

#include <QMutex>

#include <mutex>

namespace WebService {

namespace {

// Runs a service function of a factory behind the calls started before it and delivers its
// result to the callback in the thread of the context object.
template<typename Result, typename ServiceCall>
void startServiceCall(QObject *context, std::function<void(Result)> callback, ServiceCall call)
{
    deliverResult<Result>(runInBackground<Result>(serviceCallQueue(), std::move(call)), context,
                          std::move(callback));
}

using ConnectResult = boost::variant<ConnectionInfo, ErrorCode>;

} // namespace

CommandFactory::CommandFactory(ConnectionInfo &&connectionInfo,
                               boost::optional<std::string> &&buildingObject)
    : connectionInfo(std::move(connectionInfo))
    , buildingObject(std::move(buildingObject))
{}

Proxy CommandFactory::proxy()
{
    static QMutex serviceCallMutex;
    // Guards the creation and the copying of master proxies: short, and never held during a call,
    // so asking for a handle does not wait for a call in flight.
    static std::mutex masterProxyMutex;
    const std::lock_guard<std::mutex> lock(masterProxyMutex);
    if (!m_masterProxy)
        m_masterProxy = createMasterProxy();
    return Proxy{proxyForCall(*m_masterProxy, connectionInfo), &serviceCallMutex};
}

std::function<void()> CommandFactory::getBuildingObjects(
    QObject *context,
    std::function<void(boost::variant<std::vector<BuildingObjectInfo>, ErrorCode>)> callback)
{
    return [this, context, callback] {
        qCDebug(pluginVorinLog) << "Getting Vorin builing objects";
        startServiceCall(context, callback,
                         [handle = proxy()] { return WebService::getBuildingObjects(handle); });
    };
}

std::function<void()>
CommandFactory::setBuildingObject(const QString &first, const QString &buildingObjectId,
                                  QObject *context,
                                  std::function<void(boost::optional<ErrorCode>)> callback)
{
    buildingObject = buildingObjectId.toStdString();
    return [this, first, buildingObjectId, context, callback] {
        qCDebug(pluginVorinLog) << "Setting Vorin builing objects";
        startServiceCall(context, callback, [handle = proxy(), first, buildingObjectId] {
            return WebService::setBuildingObject(handle, first, buildingObjectId);
        });
    };
}

void createCommandFactory(const ConnectionInfo &credentials,
                          boost::optional<std::string> buildingObject, QObject *context,
                          std::function<void(boost::variant<CommandFactory, ErrorCode>)> callback)
{
    // Connecting runs beside the factory calls, so a stalled factory call cannot block it.
    const QFuture<ConnectResult> connecting =
        runInBackground<ConnectResult>(backgroundTaskPool(), [credentials] {
            return connectToWebService(Url{credentials.url}, Username{credentials.username},
                                       Password{credentials.password});
        });
    deliverResult<ConnectResult>(
        connecting, context,
        [buildingObject = std::move(buildingObject), callback](ConnectResult result) {
            if (const ErrorCode *error = boost::get<ErrorCode>(&result)) {
                callback(*error);
                return;
            }
            boost::optional<std::string> project = buildingObject;
            callback(
                CommandFactory(std::move(boost::get<ConnectionInfo>(result)), std::move(project)));
        });
}

} // namespace WebService
