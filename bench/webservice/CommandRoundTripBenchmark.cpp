// The round trip of a small command through the command layer (pool thread, SOAP call to the
// stand-in service on loopback, callback on the GUI thread) next to a raw HTTP POST of the same
// request bytes over a plain socket, measured alternately in one run. Counters: command_us and
// raw_us, the medians of the round trips; ratio = their quotient (target: at most 1.5) and
// mean_ratio, the quotient of the means.
//
// handOffOnly measures the command layer without a SOAP call: an empty task handed to the pool
// thread and its result delivered to the GUI thread, alternated with the same raw POST so that the
// threads sleep as long between rounds as in the command benchmarks. floor_ratio = (raw + hand-off)
// / raw is the ratio that a command would reach if its SOAP call cost no more than the raw POST.

#include "CommandFactory.h"
#include "RawHttpPost.h"
#include "RawHttpResponder.h"
#include "ResultDelivery.h"
#include "ServiceCallQueue.h"
#include "ServiceRunner.h"
#include "StandInService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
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

double mean(const std::vector<double> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

struct RoundTrips
{
    std::vector<double> call;
    std::vector<double> raw;
};

// Runs `call` and a raw POST of `request` one after the other in every iteration.
template<typename Call>
RoundTrips alternateWithRawPost(benchmark::State &state, const std::string &request, Call call)
{
    RoundTrips times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(call());
        const Clock::time_point callDone = Clock::now();
        benchmark::DoNotOptimize(rawHttpPost(service().port(), request));
        times.call.push_back(microseconds(callDone - start));
        times.raw.push_back(microseconds(Clock::now() - callDone));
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

template<typename Call>
void compareWithRawPost(benchmark::State &state, Call call)
{
    QObject context;
    const std::string request = recordedRequest(call);
    if (!serviceAccepts(state, request))
        return;
    const RoundTrips times =
        alternateWithRawPost(state, request, [&] { return call(service().url(), &context); });
    state.counters["command_us"] = median(times.call);
    state.counters["raw_us"] = median(times.raw);
    state.counters["ratio"] = median(times.call) / median(times.raw);
    state.counters["mean_ratio"] = mean(times.call) / mean(times.raw);
}

void getVersionCommand(benchmark::State &state)
{
    compareWithRawPost(state, [](const std::string &url, QObject *context) {
        return connectTo(url, context).which();
    });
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
    compareWithRawPost(state, listProjectsAt);
}

void handOffOnly(benchmark::State &state)
{
    QObject context;
    const std::string request = recordedRequest(listProjectsAt);
    if (!serviceAccepts(state, request))
        return;
    const RoundTrips times = alternateWithRawPost(state, request, [&] {
        return runOnce<int>([&](std::function<void(int)> callback) {
            deliverResult<int>(QtConcurrent::run(&serviceCallQueue(), [] { return 0; }), &context,
                               std::move(callback));
        });
    });
    state.counters["handoff_us"] = median(times.call);
    state.counters["raw_us"] = median(times.raw);
    state.counters["floor_ratio"] = (median(times.raw) + median(times.call)) / median(times.raw);
}

// The log lines of the commands are not part of the round trip.
void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

BENCHMARK(getVersionCommand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(getBuildingObjectsCommand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(handOffOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(discardLog);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
