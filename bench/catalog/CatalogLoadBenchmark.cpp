// The catalogue load at production size: 100,000 standards in 5,000 groups and 200,000
// recommended-type rows, end to end against the stand-in service, and its three stages apart:
// the two SOAP calls (sending the requests and reading the replies), building the items and the
// recommended-type pass. The stages run against the stand-in's replies recorded once and served
// byte for byte, so that they time the client and not the stand-in's own lookups.
// Target: building and the type pass together take less than half the time of the two calls,
// the catalogue holds under 1 KiB per standard, and the whole load's heap peaks under three
// times the catalogue reply, and so does its resident memory (BM_CatalogLoadMemory). Freeing the
// loaded catalogue is not timed: it lives as long as the window that loaded it.

#include "CatalogBenchmarkData.h"
#include "CountedHeap.h"
#include "RatioReport.h"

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

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>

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

// The heap's highest use from its construction on, and its use now, both above the use at its
// construction.
class HeapPeak
{
public:
    HeapPeak()
        : m_start(CountedHeap::bytesInUse())
    {
        CountedHeap::resetPeak();
    }

    std::size_t bytesAboveStart() const { return CountedHeap::peakBytes() - m_start; }
    std::size_t bytesNow() const { return CountedHeap::bytesInUse() - m_start; }

private:
    const std::size_t m_start;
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

// One exchange of a proxy with a recorded reply held in memory: the request goes nowhere and
// the reply is read from the recorded bytes, without a socket.
class MemoryExchange
{
public:
    explicit MemoryExchange(const std::string &reply)
        : m_reply(reply)
    {}

    void attach(struct soap &context)
    {
        context.user = this;
        context.fopen = [](struct soap *, const char *, const char *, int) -> SOAP_SOCKET {
            return ::open("/dev/null", O_RDWR);
        };
        context.fsend = [](struct soap *, const char *, size_t) { return SOAP_OK; };
        context.frecv = [](struct soap *soap, char *buffer, size_t length) {
            return static_cast<MemoryExchange *>(soap->user)->receive(buffer, length);
        };
        context.fshutdownsocket = [](struct soap *, SOAP_SOCKET, int) { return SOAP_OK; };
        context.fclosesocket = [](struct soap *, SOAP_SOCKET socket) {
            ::close(socket);
            return SOAP_OK;
        };
    }

private:
    size_t receive(char *buffer, size_t length)
    {
        const std::size_t count = std::min(length, m_reply.size() - m_offset);
        std::memcpy(buffer, m_reply.data() + m_offset, count);
        m_offset += count;
        return count;
    }

    const std::string &m_reply;
    std::size_t m_offset = 0;
};

std::shared_ptr<WebService::StandardsCatalog> builtCatalogue(ListReply &standards)
{
    auto catalog = std::make_shared<WebService::StandardsCatalog>();
    WebService::addCatalogItems(*catalog, standards.response.return_);
    return catalog;
}

void BM_CatalogLoadEndToEnd(benchmark::State &state)
{
    CatalogService &service = CatalogService::instance();
    for (auto _ : state) {
        auto result =
            WebService::loadStandardsCatalog([&service] { return service.factory.proxy(); });
        const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&result);
        if (catalog == nullptr || (*catalog)->items.size() != standardCount + groupCount) {
            state.SkipWithError("the catalogue did not load");
            return;
        }
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        result = ErrorCode();
        state.ResumeTiming();
    }
    state.counters["standards"] = standardCount;
}

// The memory of one whole load (both reads, the building, the types, the replies freed) with
// the recorded replies fed to the runtime from memory, so that nothing but the client allocates:
// the heap's peak above where it stood before, counted at every allocation and release, blocks
// the allocator maps apart included, and the resident memory's peak above where it stood before,
// each against the size of the catalogue reply (heapPeak_ratio, residentPeak_ratio; target: within
// 3), and what the loaded catalogue keeps per item.
void BM_CatalogLoadMemory(benchmark::State &state)
{
    if (!CountedHeap::counts()) {
        state.SkipWithError("the heap is not counted in a sanitizer's build");
        return;
    }
    RecordedService &service = RecordedService::instance();
    for (auto _ : state) {
        std::vector<std::unique_ptr<MemoryExchange>> exchanges;
        const auto answerFromMemory = [&] {
            const std::string &reply = exchanges.empty() ? service.standards : service.types;
            exchanges.push_back(std::make_unique<MemoryExchange>(reply));
            WebService::Proxy handle = service.factory.proxy();
            exchanges.back()->attach(*handle.ptr->soap);
            return handle;
        };
        // Memory freed before, as by recording the replies, goes back to the system first, so
        // that the load's resident peak counts the pages the load itself needs.
        malloc_trim(0);
        const double residentBefore = CatalogBenchmark::residentMiB();
        CatalogBenchmark::resetPeakResident();
        HeapPeak peak;
        auto result = WebService::loadStandardsCatalog(answerFromMemory);
        const std::size_t peakBytes = peak.bytesAboveStart();
        const std::size_t keptBytes = peak.bytesNow();
        const auto *catalog = boost::get<std::shared_ptr<WebService::StandardsCatalog>>(&result);
        if (catalog == nullptr || (*catalog)->items.size() != standardCount + groupCount) {
            state.SkipWithError("the catalogue did not load");
            return;
        }
        const double replyMiB = static_cast<double>(service.standards.size()) / (1024.0 * 1024.0);
        const double peakHeapMiB = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
        const double peakResidentMiB = CatalogBenchmark::peakResidentMiB() - residentBefore;
        state.counters["reply_MiB"] = replyMiB;
        state.counters["peak_heap_MiB"] = peakHeapMiB;
        state.counters["peak_resident_MiB"] = peakResidentMiB;
        state.counters["bytes_per_item"] =
            static_cast<double>(keptBytes) / (standardCount + groupCount);
        CatalogBenchmark::reportRatio(state, peakHeapMiB / replyMiB, 3.0, "heapPeak");
        CatalogBenchmark::reportRatio(state, peakResidentMiB / replyMiB, 3.0, "residentPeak");
    }
}

void BM_CatalogLoadRecordedReplies(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    boost::variant<std::shared_ptr<WebService::StandardsCatalog>, ErrorCode> result;
    for (auto _ : state) {
        state.PauseTiming();
        result = ErrorCode();
        service.answerNextLoad();
        state.ResumeTiming();
        result = WebService::loadStandardsCatalog([&service] { return service.factory.proxy(); });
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

// Building takes the texts out of the reply, so every build has a reply of its own, read and
// freed outside the timing.
void BM_CatalogItemBuilding(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    std::shared_ptr<WebService::StandardsCatalog> built;
    for (auto _ : state) {
        state.PauseTiming();
        // The catalogue lives as long as the window that loaded it: freeing it is not part of
        // building it.
        built.reset();
        service.answerNextLoad();
        auto standards = std::make_unique<ListReply>(service.factory.proxy(), "standart");
        const ListReply types(service.factory.proxy(), "all_types");
        state.ResumeTiming();
        built = builtCatalogue(*standards);
        benchmark::DoNotOptimize(built.get());
        state.PauseTiming();
        standards.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (standardCount + groupCount));
}

void BM_RecommendedTypePass(benchmark::State &state)
{
    RecordedService &service = RecordedService::instance();
    std::shared_ptr<WebService::StandardsCatalog> catalog;
    for (auto _ : state) {
        state.PauseTiming();
        catalog.reset();
        service.answerNextLoad();
        auto types = [&] {
            ListReply standards(service.factory.proxy(), "standart");
            catalog = builtCatalogue(standards);
            return std::make_unique<ListReply>(service.factory.proxy(), "all_types");
        }();
        state.ResumeTiming();
        WebService::addRecommendedTypes(*catalog, types->response.return_);
        benchmark::DoNotOptimize(catalog->items.size());
        state.PauseTiming();
        types.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * standardCount *
                            CatalogBenchmark::typesPerStandard);
}

} // namespace

BENCHMARK(BM_CatalogLoadEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CatalogLoadMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CatalogLoadRecordedReplies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogSoapCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogItemBuilding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecommendedTypePass)->Unit(benchmark::kMillisecond);
