#pragma once

#include "BuildingObjectInfo.h"
#include "ConnectionInfo.h"
#include "ErrorCode.h"
#include "VorinDocumentId.h"
#include "VorinDocumentInfo.h"
#include "VorinRecord.h"
#include "WebServiceProxy.h"

#include <QFuture>
#include <QString>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CM_USCOREBIMSoapBindingProxy;
class QObject;

namespace WebService {

struct StandardsCatalog;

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

    // Every value other than Add removes.
    enum EstimateOperation : std::int32_t { Add = 0, Remove = 1 };

    // One estimate record to add or remove.
    struct EstimateRecordOperationParams
    {
        std::int32_t modelObject = 0;
        std::string standard;
        std::string parameter;
    };

    std::function<void(EstimateRecordOperationParams)>
    estimateRecordOperation(EstimateOperation operation, VorinDocumentId document, QObject *context,
                            std::function<void(boost::optional<ErrorCode>)> callback);
    // The command sends the prepared rows once they are ready; until then it holds up no other
    // call of the factory. The context's thread needs a running event loop.
    std::function<void()>
    createDocs(QFuture<boost::optional<std::vector<std::map<int, std::string>>>> rows,
               VorinDocumentId document, QObject *context,
               std::function<void(boost::variant<VorinDocumentInfo, ErrorCode>)> callback);
    std::function<void()>
    getEstimateRecords(std::vector<int> objectIds, VorinDocumentId document, QObject *context,
                       std::function<void(boost::variant<VorinRecordTable, ErrorCode>)> callback);
    std::function<void()> getAllEstimateRecords(
        VorinDocumentId document, QObject *context,
        std::function<void(boost::variant<VorinRecordTable, ErrorCode>)> callback);
    std::function<void()> getDocuments(
        QObject *context,
        std::function<void(boost::variant<std::vector<VorinDocumentInfo>, ErrorCode>)> callback);
    // Keeps a loaded catalogue in `standardsCatalog` before the callback runs, also when the
    // context is gone by then, but never once the factory itself is gone; a failed load leaves
    // it as it was.
    std::function<void()> loadStandardsCatalog(
        QObject *context,
        std::function<void(boost::variant<std::shared_ptr<StandardsCatalog>, ErrorCode>)> callback);

    ConnectionInfo connectionInfo;
    boost::optional<std::string> buildingObject;
    std::shared_ptr<StandardsCatalog> standardsCatalog;

private:
    // Watched by what arrives after a command returned, to learn whether this very factory still
    // exists. Each copy has a token of its own, which assignment leaves in place.
    class Lifetime final
    {
    public:
        Lifetime() = default;
        Lifetime(const Lifetime &) {}
        Lifetime &operator=(const Lifetime &) { return *this; }

        std::weak_ptr<const void> watch() const { return m_token; }

    private:
        std::shared_ptr<const void> m_token = std::make_shared<char>();
    };

    std::shared_ptr<CM_USCOREBIMSoapBindingProxy> m_masterProxy;
    Lifetime m_lifetime;
};

// Connects in the background and hands the callback, in the thread of the context object,
// either a factory for the connection and the given construction project or the error.
void createCommandFactory(const ConnectionInfo &credentials,
                          boost::optional<std::string> buildingObject, QObject *context,
                          std::function<void(boost::variant<CommandFactory, ErrorCode>)> callback);

} // namespace WebService
