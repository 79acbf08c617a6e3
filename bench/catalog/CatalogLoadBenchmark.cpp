// The catalogue load at production size: 100,000 standards in 5,000 groups and 200,000
// recommended-type rows, end to end against the stand-in service, and its three stages apart:
// the two SOAP calls (sending the requests and reading the replies), building the items and the
// recommended-type pass. The stages run against the stand-in's replies recorded once and served
// byte for byte, so that they time the client and not the stand-in's own lookups.
// Target: building and the type pass together take less than half the time of the two calls,
// and the catalogue holds under 1 KiB per standard.

#include "CatalogBenchmarkData.h"

#include "BimRequestDataItem.h"
#include "CatalogReplyReader.h"
#include "CommandFactory.h"
#include "LargeReplies.h"
#include "RawHttpResponder.h"
#include "ServiceRunner.h"
#include "StandardsCatalog.h"
#include "VorinWebServiceCatalog.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <benchmark/benchmark.h>

#include <QMutexLocker>

#include <memory>
#include <stdexcept>

namespace {

using CatalogBenchmark::groupCount;
using CatalogBenchmark::standardCount;

// The stand-in service with the production-size catalogue, and a factory connected to it.
struct CatalogService
{
    static CatalogService &instance()
    {
        static CatalogService service;
        return service;
    }

    ServiceRunner runner{CatalogBenchmark::catalogueData()};
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{runner.url(), runner.user(), runner.password()},
        std::string(CatalogBenchmark::projectId)};
};

// One GetDataList answer, read and kept in the proxy that received it.
struct ListReply
{
    ListReply(WebService::Proxy handle, const char *list)
        : proxy(std::move(handle))
    {
        BimRequestDataItem item(list, {}, {});
        _ns1__GetDataList request;
        request.Data = &item;
        allowLargeLists(proxy.ptr->soap);
        const QMutexLocker lock(proxy.mutex);
        if (proxy.ptr->GetDataList(&request, response) != 0)
            throw std::runtime_error("the service did not answer GetDataList");
    }

    WebService::Proxy proxy;
    _ns1__GetDataListResponse response;
};

// The bytes a proxy receives, recorded as the runtime reads them.
struct ReceivedBytes
{
    size_t (*receive)(struct soap *, char *, size_t);
    std::string bytes;
};

size_t recordingReceive(struct soap *context, char *buffer, size_t length)
{
    auto *received = static_cast<ReceivedBytes *>(context->user);
    const size_t count = received->receive(context, buffer, length);
    received->bytes.append(buffer, count);
    return count;
}

// The HTTP reply of the stand-in to one GetDataList request, byte for byte.
std::string recordedReply(const char *list)
{
    WebService::Proxy handle = CatalogService::instance().factory.proxy();
    ReceivedBytes received{handle.ptr->soap->frecv, {}};
    handle.ptr->soap->user = &received;
    handle.ptr->soap->frecv = recordingReceive;
    const ListReply reply(handle, list);
    return received.bytes;
}

// Serves the recorded replies of the stand-in, so the client's part is timed alone.
struct RecordedService
{
    static RecordedService &instance()
    {
        static RecordedService service;
        return service;
    }

    // Queues the replies to the next catalogue request and its type request.
    void answerNextLoad()
    {
        responder.enqueueRawReply(standards);
        responder.enqueueRawReply(types);
    }

    const std::string standards = recordedReply("standart");
    const std::string types = recordedReply("all_types");
    TestSupport::RawHttpResponder responder;
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{responder.url(), "estimator", "secret"},
        std::string(CatalogBenchmark::projectId)};
};

std::shared_ptr<WebService::StandardsCatalog> builtCatalogue(const ListReply &standards)
{
    auto catalog = std::make_shared<WebService::StandardsCatalog>();
    WebService::addCatalogItems(*catalog, standards.response.return_);
    return catalog;
}

void BM_CatalogLoadEndToEnd(benchmark::State &state)
{
    CatalogService &service = CatalogService::instance();
    std::size_t catalogueBytes = 0;
    for (auto _ : state) {
        const std::size_t before = CatalogBenchmark::heapBytesInUse();
        auto result =
            WebService::loadStandardsCatalog([&service] { return service.factory.proxy(); });
        const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&result);
        if (catalog == nullptr || (*catalog)->items.size() != standardCount + groupCount) {
            state.SkipWithError("the catalogue did not load");
            return;
        }
        catalogueBytes = CatalogBenchmark::heapBytesInUse() - before;
        benchmark::DoNotOptimize(result);
    }
    state.counters["standards"] = standardCount;
    state.counters["bytes_per_standard"] =
        static_cast<double>(catalogueBytes) / (standardCount + groupCount);
    state.counters["peak_rss_MiB"] = CatalogBenchmark::peakResidentMiB();
}

void BM_CatalogLoadRecordedReplies(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    for (auto _ : state) {
        service.answerNextLoad();
        auto result =
            WebService::loadStandardsCatalog([&service] { return service.factory.proxy(); });
        benchmark::DoNotOptimize(result);
    }
}

void BM_CatalogSoapCalls(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    for (auto _ : state) {
        service.answerNextLoad();
        const ListReply standards(service.factory.proxy(), "standart");
        const ListReply types(service.factory.proxy(), "all_types");
        benchmark::DoNotOptimize(standards.response.return_);
        benchmark::DoNotOptimize(types.response.return_);
    }
    state.counters["reply_MiB"] =
        static_cast<double>(service.standards.size() + service.types.size()) / (1024.0 * 1024.0);
}

void BM_CatalogItemBuilding(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    service.answerNextLoad();
    const ListReply standards(service.factory.proxy(), "standart");
    const ListReply types(service.factory.proxy(), "all_types");
    for (auto _ : state)
        benchmark::DoNotOptimize(builtCatalogue(standards));
    state.SetItemsProcessed(state.iterations() * (standardCount + groupCount));
}

void BM_RecommendedTypePass(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    service.answerNextLoad();
    const ListReply standards(service.factory.proxy(), "standart");
    const ListReply types(service.factory.proxy(), "all_types");
    for (auto _ : state) {
        state.PauseTiming();
        const auto catalog = builtCatalogue(standards);
        state.ResumeTiming();
        WebService::addRecommendedTypes(*catalog, types.response.return_);
        benchmark::DoNotOptimize(catalog->items.size());
    }
    state.SetItemsProcessed(state.iterations() * standardCount *
                            CatalogBenchmark::typesPerStandard);
}

} // namespace

BENCHMARK(BM_CatalogLoadEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CatalogLoadRecordedReplies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogSoapCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogItemBuilding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecommendedTypePass)->Unit(benchmark::kMillisecond);
