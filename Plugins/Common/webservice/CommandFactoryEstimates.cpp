// The commands of the command factory that load the catalogue and read and change estimates.
#include "CommandFactory.h"

#include "LogText.h"
#include "PluginLog.h"
#include "ResultDelivery.h"
#include "ServiceCallQueue.h"
#include "VorinWebServiceCatalog.h"
#include "VorinWebServiceRecords.h"

#include <QPointer>

namespace WebService {

namespace {

using RecordsResult = boost::variant<VorinRecordTable, ErrorCode>;
using CatalogResult = boost::variant<std::shared_ptr<StandardsCatalog>, ErrorCode>;
using CreatedResult = boost::variant<VorinDocumentInfo, ErrorCode>;

// Runs a service function behind the factory calls started before it and delivers its result
// to the callback in the thread of the context object.
template<typename Result, typename ServiceCall>
void startEstimateCall(QObject *context, std::function<void(Result)> callback, ServiceCall call)
{
    deliverResult<Result>(runInBackground<Result>(serviceCallQueue(), std::move(call)), context,
                          std::move(callback));
}

} // namespace

std::function<void(CommandFactory::EstimateRecordOperationParams)>
CommandFactory::estimateRecordOperation(EstimateOperation operation, VorinDocumentId document,
                                        QObject *context,
                                        std::function<void(boost::optional<ErrorCode>)> callback)
{
    return [this, operation, document, context, callback](EstimateRecordOperationParams params) {
        qCInfo(pluginVorinLog).noquote()
            << (operation == Add ? "Add" : "Remove")
            << "standard modelObject:" << params.modelObject
            << "standard:" << QString::fromStdString(LogText::oneLine(params.standard))
            << "parameter:" << QString::fromStdString(LogText::oneLine(params.parameter));
        startEstimateCall(
            context, callback,
            [operation, catalog = standardsCatalog,
             request = std::make_tuple(params, buildingObject, document), handle = proxy()] {
                return runEstimateRecordOperation(operation, catalog, request, handle);
            });
    };
}

std::function<void()> CommandFactory::createDocs(
    QFuture<boost::optional<std::vector<std::map<int, std::string>>>> rows,
    VorinDocumentId document, QObject *context,
    std::function<void(boost::variant<VorinDocumentInfo, ErrorCode>)> callback)
{
    return [this, rows, document, context, callback] {
        qCDebug(pluginVorinLog) << "Commiting calculated parameters";
        // The call joins the queue once its rows are ready, so the gathering holds up none of
        // the calls made meanwhile; from then on it keeps its place like any other call. It is
        // made even when the context is gone by then: the user asked for the estimate, and
        // only its answer has nobody left to go to.
        whenFinished(rows, [rows, document, project = buildingObject, handle = proxy(),
                            context = QPointer<QObject>(context), callback] {
            const auto call = [rows, document, project, handle] {
                return createDocuments(rows, document, project, handle);
            };
            if (context)
                startEstimateCall(context.data(), callback, call);
            else
                runInBackground<CreatedResult>(serviceCallQueue(), call);
        });
    };
}

std::function<void()> CommandFactory::getEstimateRecords(
    std::vector<int> objectIds, VorinDocumentId document, QObject *context,
    std::function<void(boost::variant<VorinRecordTable, ErrorCode>)> callback)
{
    return [this, objectIds, document, context, callback] {
        startEstimateCall(
            context, callback, [handle = proxy(), objectIds, document, project = buildingObject] {
                return WebService::getEstimateRecords(handle, objectIds, document, project);
            });
    };
}

std::function<void()> CommandFactory::getAllEstimateRecords(
    VorinDocumentId document, QObject *context,
    std::function<void(boost::variant<VorinRecordTable, ErrorCode>)> callback)
{
    return getEstimateRecords({}, std::move(document), context, std::move(callback));
}

std::function<void()> CommandFactory::getDocuments(
    QObject *context,
    std::function<void(boost::variant<std::vector<VorinDocumentInfo>, ErrorCode>)> callback)
{
    return [this, context, callback] {
        qCDebug(pluginVorinLog) << "Get vorin documents";
        startEstimateCall(context, callback, [project = buildingObject, handle = proxy()] {
            return getBuildingObjectDocuments(project, handle);
        });
    };
}

std::function<void()> CommandFactory::loadStandardsCatalog(
    QObject *context,
    std::function<void(boost::variant<std::shared_ptr<StandardsCatalog>, ErrorCode>)> callback)
{
    return [this, context, callback] {
        qCDebug(pluginVorinLog) << "Estimate Records For Objects";
        // The catalogue is kept in the factory before the callback sees it, so the record
        // operations that the callback enables already find it; and it is kept even when the
        // context is gone first, but never written into a factory that no longer exists.
        auto keep = [this, factory = m_lifetime.watch()](const CatalogResult &result) {
            if (factory.expired())
                return;
            if (const auto *catalog = boost::get<std::shared_ptr<StandardsCatalog>>(&result))
                standardsCatalog = *catalog;
        };
        // Both handles are made here, so the background call never reads the factory.
        deliverResult<CatalogResult>(runInBackground<CatalogResult>(
                                         serviceCallQueue(),
                                         [handles = std::vector<Proxy>{proxy(), proxy()}] {
                                             std::size_t next = 0;
                                             return WebService::loadStandardsCatalog(
                                                 [&handles, &next] { return handles.at(next++); });
                                         }),
                                     context, callback, keep);
    };
}

} // namespace WebService
