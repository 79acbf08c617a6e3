/*
 * Connects to the estimating service and reads or sets its construction projects.
 * connectToWebService builds the connection data from the credentials, logs it without the
 * password, asks for the service version on a proxy of its own and accepts only major 2, minor 0.
 * getBuildingObjects and setBuildingObject take a shared Proxy and hold its mutex for the service
 * call and for reading the answer. A failed call becomes an error through failedServiceCall, and
 * an incompatible version becomes one through failedServiceCheck.
 */
#include "VorinWebServiceConnection.h"

#include "BimRequestDataItem.h"
#include "CallProxy.h"
#include "LogText.h"
#include "PluginLog.h"
#include "ServiceCheckFailure.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <QMutexLocker>
#include <QStringList>

namespace WebService {

namespace {

void logConnecting(const ConnectionInfo &connection)
{
    // The password never reaches the log: only whether one was given.
    qCInfo(pluginVorinLog).noquote()
        << "Connecting to web service:" << QString::fromStdString(LogText::oneLine(connection.url))
        << "username:" << QString::fromStdString(LogText::oneLine(connection.username))
        << "password:" << (connection.password.empty() ? "\"\"" : "\"*\"");
}

boost::optional<ErrorCode> checkVersion(const std::string &versionText)
{
    const QStringList version = QString::fromStdString(versionText).split('.', Qt::KeepEmptyParts);
    if (version.size() != 4)
        return failedServiceCheck(
            "version.size() == 4", "VersionIncorrectFormat", "Web Service version incorrect format",
            287, ErrorCode{ErrorCode::ServiceVersionFormat, ErrorCode::Plugin, {}});
    // Only the first two parts are compared; the third and fourth may hold anything.
    if (version.at(0) != "2" || version.at(1) != "0")
        return failedServiceCheck(
            R"(version.at(0) == "2" && version.at(1) == "0")", "VersionError",
            "Web Service version is incombatible", 288,
            ErrorCode{ErrorCode::UnsupportedServiceVersion, ErrorCode::Plugin, {}});
    return boost::none;
}

// A construction project needs both its name and its id; a record without them is unusable.
boost::optional<BuildingObjectInfo> toBuildingObjectInfo(const ns2__bimStandard *record)
{
    // A null entry in the answer list is skipped the same way as one without a name or code.
    if (record == nullptr || record->Name == nullptr || record->Code == nullptr) {
        qCWarning(pluginVorinLog) << "Construction project without Name or Code skipped";
        return boost::none;
    }
    // The name comes first and the code second, which the record's code serves as the project's
    // id.
    return BuildingObjectInfo{*record->Name, *record->Code};
}

} // namespace

boost::variant<ConnectionInfo, ErrorCode> connectToWebService(Url url, Username username,
                                                              Password password)
{
    // The three wrapper types are unpacked here; from this point on only the plain strings are
    // used.
    ConnectionInfo connection{std::move(url.value), std::move(username.value),
                              std::move(password.value)};
    logConnecting(connection);
    // Not guarded by any mutex, because nothing else uses this proxy.
    const std::shared_ptr<CM_USCOREBIMSoapBindingProxy> proxy = createStandaloneProxy(connection);
    _ns1__GetVersion in;
    _ns1__GetVersionResponse out;
    // A nonzero result is the failure of the SOAP call; failedServiceCall reports it and its
    // result is returned instead of the connection.
    if (const int err = proxy->GetVersion(&in, out))
        return failedServiceCall(*proxy, err, "err = proxy->GetVersion(&in, out) == 0 ",
                                 "ProxyError", "Get Web Service version", 282);
    // The received version is logged before it is checked, so an incompatible service still shows
    // its version in the log.
    qCInfo(pluginVorinLog).noquote()
        << "Web service version:" << QString::fromStdString(LogText::oneLine(out.return_))
        << ", expected version: 2.0.0.0";
    if (const boost::optional<ErrorCode> versionError = checkVersion(out.return_))
        return *versionError;
    return connection;
}

boost::variant<std::vector<BuildingObjectInfo>, ErrorCode> getBuildingObjects(Proxy proxy)
{
    BimRequestDataItem item("build", {}, {});
    _ns1__GetDataList req;
    req.Data = &item;
    _ns1__GetDataListResponse resp;

    // The lock lasts until the function returns, so the answer is read while the proxy is still
    // held.
    const QMutexLocker lock(proxy.mutex);
    if (const int err = proxy.ptr->GetDataList(&req, resp))
        return failedServiceCall(*proxy.ptr, err, "err = proxy.ptr->GetDataList(&req, resp) == 0 ",
                                 "ProxyError", "Get Vorin Building Objects", 315);
    std::vector<BuildingObjectInfo> buildingObjects;
    // A missing list counts as a service with no projects, not as an error.
    if (resp.return_ == nullptr)
        return buildingObjects;
    // Projects keep the answer's order; entries without a name or code are dropped and nothing
    // fills their place.
    for (const ns2__bimStandard *record : resp.return_->bimStandard) {
        if (boost::optional<BuildingObjectInfo> info = toBuildingObjectInfo(record))
            buildingObjects.push_back(std::move(*info));
    }
    return buildingObjects;
}

boost::optional<ErrorCode> setBuildingObject(Proxy proxy, QString first, QString buildingObjectId)
{
    // The host project's text is sent as the item's name and the project id as its value, with an
    // empty third field.
    BimRequestDataItem item(first.toStdString(), buildingObjectId.toStdString(), {});
    _ns1__SetBuildingObject req;
    req.Data = &item;
    _ns1__SetBuildingObjectResponse resp;

    const QMutexLocker lock(proxy.mutex);
    // The answer carries nothing that is read: only the call's success counts.
    if (const int err = proxy.ptr->SetBuildingObject(&req, resp))
        return failedServiceCall(*proxy.ptr, err,
                                 "err = proxy.ptr->SetBuildingObject(&req, resp) == 0 ", "Error",
                                 "Unable to set building object.", 338);
    return boost::none;
}

} // namespace WebService
