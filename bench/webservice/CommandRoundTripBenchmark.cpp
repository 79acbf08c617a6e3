// The round trip of a small command through the command layer (the call's proxy made on the GUI
// thread, the SOAP call to the stand-in service on loopback on the pool thread, the callback on the
// GUI thread) next to two floors, measured in turn in one run:
//   floor: the same request bytes POSTed raw by a task on the same pool, its answer delivered to
//     the GUI thread by the same watcher hand-off, so that the GUI thread sleeps meanwhile as it
//     does for the command;
//   raw: the same bytes POSTed raw on the GUI thread.
// Both raw POSTs read the answer to its Content-Length, as the runtime does. Counters: command_us,
// floor_us, raw_us (medians), ratio = command / floor (target: at most 1.2), raw_ratio = command /
// raw, handoff_us = floor - raw. callProxy times the call's proxy that a command makes on the GUI
// thread.

#include "CommandFactory.h"
#include "RawHttpPost.h"
#include "RawHttpResponder.h"
#include "ResultDelivery.h"
#include "ServiceCallQueue.h"
#include "ServiceRunner.h"
#include "StandInService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

using namespace WebService;
using Clock = std::chrono::steady_clock;

namespace {

ServiceRunner &service()
{
    static ServiceRunner runner;
    return runner;
}

ConnectionInfo credentials(const std::string &url)
{
    return ConnectionInfo{url, service().user(), service().password()};
}

// Runs the GUI thread's event loop until the callback made by `start` has been called.
template<typename Result, typename Start>
Result runOnce(Start start)
{
    QEventLoop loop;
    boost::optional<Result> received;
    start([&](Result result) {
        received = std::move(result);
        loop.quit();
    });
    loop.exec();
    return std::move(*received);
}

using FactoryResult = boost::variant<CommandFactory, ErrorCode>;
using BuildingObjectsResult = boost::variant<std::vector<BuildingObjectInfo>, ErrorCode>;

FactoryResult connectTo(const std::string &url, QObject *context)
{
    return runOnce<FactoryResult>([&](std::function<void(FactoryResult)> callback) {
        createCommandFactory(credentials(url), boost::none, context, std::move(callback));
    });
}

BuildingObjectsResult listProjects(CommandFactory &factory, QObject *context)
{
    return runOnce<BuildingObjectsResult>([&](std::function<void(BuildingObjectsResult)> callback) {
        factory.getBuildingObjects(context, std::move(callback))();
    });
}

// The bytes that the client sends for one call, as a raw responder records them; the stand-in
// service ignores the Host header, so they can be posted to it as they are.
template<typename Call>
std::string recordedRequest(Call call)
{
    TestSupport::RawHttpResponder responder;
    responder.enqueueReply("", 500);
    QObject context;
    call(responder.url(), &context);
    return responder.lastRequest().raw;
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

struct RoundTrips
{
    std::vector<double> command;
    std::vector<double> floor;
    std::vector<double> raw;
};

// The raw POST of `request` run on `pool`, its answer handed to the GUI thread as a command's is.
std::size_t handedOffRawPost(QThreadPool &pool, const std::string &request, QObject *context)
{
    return runOnce<std::size_t>([&](std::function<void(std::size_t)> callback) {
        deliverResult<std::size_t>(
            runOnPool(pool, [&request] { return rawHttpPost(service().port(), request).size(); }),
            context, std::move(callback));
    });
}

// Runs `call`, the handed-off raw POST and the raw POST of `request` one after the other in
// every iteration.
template<typename Call>
RoundTrips alternateWithFloors(benchmark::State &state, QThreadPool &pool,
                               const std::string &request, QObject *context, Call call)
{
    RoundTrips times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(call());
        const Clock::time_point called = Clock::now();
        benchmark::DoNotOptimize(handedOffRawPost(pool, request, context));
        const Clock::time_point floorDone = Clock::now();
        benchmark::DoNotOptimize(rawHttpPost(service().port(), request));
        times.command.push_back(microseconds(called - start));
        times.floor.push_back(microseconds(floorDone - called));
        times.raw.push_back(microseconds(Clock::now() - floorDone));
    }
    return times;
}

bool serviceAccepts(benchmark::State &state, const std::string &request)
{
    if (rawHttpPost(service().port(), request).rfind("HTTP/1.1 200", 0) == 0)
        return true;
    state.SkipWithError("the service does not accept the recorded request");
    return false;
}

// `pool` is the one the command's service function runs on.
template<typename Call>
void compareWithFloors(benchmark::State &state, QThreadPool &pool, Call call)
{
    QObject context;
    const std::string request = recordedRequest(call);
    if (!serviceAccepts(state, request))
        return;
    const RoundTrips times = alternateWithFloors(state, pool, request, &context,
                                                 [&] { return call(service().url(), &context); });
    const double command = median(times.command);
    const double floor = median(times.floor);
    const double raw = median(times.raw);
    state.counters["command_us"] = command;
    state.counters["floor_us"] = floor;
    state.counters["raw_us"] = raw;
    state.counters["ratio"] = command / floor;
    state.counters["raw_ratio"] = command / raw;
    state.counters["handoff_us"] = floor - raw;
}

// Connecting runs on the global pool, beside the factory's calls.
void getVersionCommand(benchmark::State &state)
{
    compareWithFloors(
        state, *QThreadPool::globalInstance(),
        [](const std::string &url, QObject *context) { return connectTo(url, context).which(); });
}

// The construction project list through one factory per service address.
int listProjectsAt(const std::string &url, QObject *context)
{
    // The factory of a recording run never connected; its command only sends the request.
    static std::map<std::string, std::unique_ptr<CommandFactory>> factories;
    std::unique_ptr<CommandFactory> &factory = factories[url];
    if (!factory)
        factory = std::make_unique<CommandFactory>(credentials(url), boost::none);
    return listProjects(*factory, context).which();
}

void getBuildingObjectsCommand(benchmark::State &state)
{
    compareWithFloors(state, serviceCallQueue(), listProjectsAt);
}

// The proxy that every command makes on the GUI thread for its call, made and released.
void callProxy(benchmark::State &state)
{
    CommandFactory factory(credentials(service().url()), boost::none);
    for (auto _ : state) {
        const Proxy handle = factory.proxy();
        benchmark::DoNotOptimize(handle.ptr.get());
    }
}

// The log lines of the commands are not part of the round trip.
void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

BENCHMARK(getVersionCommand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(getBuildingObjectsCommand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(callProxy)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(discardLog);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
