// The round trip of a small command through the command layer (pool thread, SOAP call to the
// stand-in service on loopback, callback on the GUI thread) next to a raw HTTP POST of the same
// request bytes over a plain socket, measured alternately in one run. Counters: command_us and
// raw_us per round trip, and ratio = command / raw (target: at most 1.5).

#include "CommandFactory.h"
#include "RawHttpPost.h"
#include "RawHttpResponder.h"
#include "ServiceRunner.h"
#include "StandInService.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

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

template<typename Call>
void compareWithRawPost(benchmark::State &state, Call call)
{
    QObject context;
    const std::string request = recordedRequest(call);
    if (rawHttpPost(service().port(), request).rfind("HTTP/1.1 200", 0) != 0) {
        state.SkipWithError("the service does not accept the recorded request");
        return;
    }
    double commandSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(call(service().url(), &context));
        const Clock::time_point commandDone = Clock::now();
        benchmark::DoNotOptimize(rawHttpPost(service().port(), request));
        const Clock::time_point rawDone = Clock::now();
        commandSeconds += std::chrono::duration<double>(commandDone - start).count();
        rawSeconds += std::chrono::duration<double>(rawDone - commandDone).count();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["command_us"] = commandSeconds / rounds * 1e6;
    state.counters["raw_us"] = rawSeconds / rounds * 1e6;
    state.counters["ratio"] = commandSeconds / rawSeconds;
}

void getVersionCommand(benchmark::State &state)
{
    compareWithRawPost(state, [](const std::string &url, QObject *context) {
        return connectTo(url, context).which();
    });
}

void getBuildingObjectsCommand(benchmark::State &state)
{
    compareWithRawPost(state, [](const std::string &url, QObject *context) {
        // The factory of a recording run never connected; its command only sends the request.
        static std::map<std::string, std::unique_ptr<CommandFactory>> factories;
        std::unique_ptr<CommandFactory> &factory = factories[url];
        if (!factory)
            factory = std::make_unique<CommandFactory>(credentials(url), boost::none);
        return listProjects(*factory, context).which();
    });
}

// The log lines of the commands are not part of the round trip.
void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

BENCHMARK(getVersionCommand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(getBuildingObjectsCommand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(discardLog);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
