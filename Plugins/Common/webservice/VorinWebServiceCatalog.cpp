/*
 * Loads the standards catalogue from the service in two GetDataList calls. The first asks for
 * "standart" on a proxy from proxyFunction, turns the answer into items and fills a new catalogue.
 * The second asks for "all_types" on a second proxy from the same function and adds recommended
 * types to that catalogue before it is returned. Each call holds its proxy's mutex only while it
 * runs, and a failure of either call is passed through failedServiceCall.
 */
#include "VorinWebServiceCatalog.h"

#include "BimRequestDataItem.h"
#include "CatalogReplyReader.h"
#include "LargeReplies.h"
#include "PluginLog.h"
#include "ServiceCheckFailure.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <QElapsedTimer>
#include <QMutexLocker>

namespace WebService {

namespace {

// The text of the failed expression and the operation that failedServiceCall reports for either of
// the two requests.
const char *const getDataListExpression =
    "err = proxy.ptr->GetDataList(&req, standardResponse) == 0 ";
const char *const loadCatalogOperation = "Unable to load standards catalog.";

} // namespace

boost::variant<std::shared_ptr<StandardsCatalog>, ErrorCode>
loadStandardsCatalog(std::function<Proxy()> proxyFunction)
{
    const auto catalog = std::make_shared<StandardsCatalog>();
    QElapsedTimer timer;
    timer.start();

    // The item is a local whose address the request holds, so it must live until GetDataList
    // returns.
    BimRequestDataItem item("standart", {}, {});
    _ns1__GetDataList req;
    req.Data = &item;
    _ns1__GetDataListResponse standardResponse;
    std::vector<std::shared_ptr<CatalogItem>> items;
    {
        // The answer lives in the call's proxy, so the proxy stays until the items are taken.
        const Proxy proxy = proxyFunction();
        // Set before the call, since the answer is the whole catalogue.
        allowLargeLists(proxy.ptr->soap);
        QMutexLocker lock(proxy.mutex);
        if (const int err = proxy.ptr->GetDataList(&req, standardResponse))
            return failedServiceCall(*proxy.ptr, err, getDataListExpression, "Error",
                                     loadCatalogOperation, 488);
        qCDebug(pluginVorinLog) << "GetDataList(standart) takes" << timer.elapsed() << "ms";
        // The mutex is released as soon as the call returns; turning the answer into items runs
        // without it, though the proxy itself stays until the end of the block.
        lock.unlock();
        timer.restart();

        items = takeCatalogItems(standardResponse.return_);
    }
    // The catalogue's tables grow only once the answer has gone with its proxy, so that the
    // load never holds both at its peak.
    catalog->items.reserve(items.size());
    // Each item is moved into add, which enters it under its code and its group; an item with a
    // code already seen goes to its group only.
    for (std::shared_ptr<CatalogItem> &item : items)
        catalog->add(std::move(item));
    // The pointers have all moved into the catalogue's tables, so the vector's buffer is freed at
    // once rather than when the function ends.
    items.clear();
    items.shrink_to_fit();
    qCInfo(pluginVorinLog) << "Total loaded catalog items number:" << catalog->items.size();
    qCDebug(pluginVorinLog) << "Load catalog items takes" << timer.elapsed() << "ms";

    loadRecommendedTypes(proxyFunction(), catalog);
    return catalog;
}

// Adds to the same StandardsCatalog object the caller holds; called from loadStandardsCatalog,
// this happens before the catalogue is returned and so before any reader can see it.
boost::optional<ErrorCode> loadRecommendedTypes(Proxy proxy,
                                                std::shared_ptr<StandardsCatalog> catalog)
{
    QElapsedTimer timer;
    timer.start();

    BimRequestDataItem item("all_types", {}, {});
    _ns1__GetDataList req;
    req.Data = &item;
    _ns1__GetDataListResponse standardResponse;
    allowLargeLists(proxy.ptr->soap);
    {
        // The lock covers only the call; addRecommendedTypes reads the answer after it is
        // released.
        const QMutexLocker lock(proxy.mutex);
        if (const int err = proxy.ptr->GetDataList(&req, standardResponse))
            return failedServiceCall(*proxy.ptr, err, getDataListExpression, "Error",
                                     loadCatalogOperation, 439);
    }
    qCDebug(pluginVorinLog) << "GetDataList(standart) takes" << timer.elapsed() << "ms";

    addRecommendedTypes(*catalog, standardResponse.return_);
    return boost::none;
}

} // namespace WebService
