#include "CommandFactory.h"
#include "BackgroundWork.h"
#include "ErrorText.h"
#include "EventLoopWait.h"
#include "LogCapture.h"
#include "SoapTimeouts.h"
#include "StandInServiceFixture.h"
#include "StandardsCatalog.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <boost/optional/optional_io.hpp>

#include <QCoreApplication>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace WebService;
using namespace std::chrono_literals;
using VorinService::Fault;

namespace {

using BuildingObjectsResult = boost::variant<std::vector<BuildingObjectInfo>, ErrorCode>;
using FactoryResult = boost::variant<CommandFactory, ErrorCode>;
using CatalogResult = boost::variant<std::shared_ptr<StandardsCatalog>, ErrorCode>;

// Fixed host project key; the store is later asked which construction project it is bound to.
const QString hostProject = "{7B0C5A1E-2F4D-4C8B-9E3A-6D1F0B2C4E5A}";

// The results that reached a callback, and whether each came on the GUI thread.
template<typename Result>
struct Received
{
    std::function<void(Result)> callback()
    {
        // The lambda captures this, so the Received object must stay at its address while a
        // callback may still arrive.
        return [this](Result result) {
            results.push_back(std::move(result));
            // The thread that owns the application object is taken as the GUI thread; flags line
            // up with results by index.
            onGuiThread.push_back(QThread::currentThread() == qApp->thread());
        };
    }

    std::vector<Result> results;
    std::vector<bool> onGuiThread;
};

class CommandFactoryTest : public StandInServiceFixture
{
protected:
    // Connects with the fixture's credentials and turns the event loop until the callback fires;
    // boost::get throws if the connection failed, and at(0) throws if nothing arrived.
    CommandFactory connectedFactory()
    {
        Received<FactoryResult> received;
        createCommandFactory(ConnectionInfo{url(), user(), password()}, std::string("preset"),
                             &m_context, received.callback());
        EXPECT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
        return boost::get<CommandFactory>(received.results.at(0));
    }

    std::vector<std::string> projectIds() const
    {
        std::vector<std::string> ids;
        // Ids in the store's snapshot order; tests pick projects by index and compare counts with
        // this.
        for (const auto &project : service().store().snapshot().constructionProjects)
            ids.push_back(project.id);
        return ids;
    }

    std::vector<std::string> boundProjectsInArrivalOrder() const
    {
        std::vector<std::string> ids;
        // Each SetBuildingObject request carries its project id under Data.ParamValue; reading
        // them in recorded order gives the order the calls reached the service.
        for (const auto &call : service().recorder().callsOf("SetBuildingObject"))
            ids.push_back(
                call.request.value("Data").toObject().value("ParamValue").toString().toStdString());
        return ids;
    }

    // Lives as long as the test, so callbacks tied to it are not dropped for a missing context.
    QObject m_context;
};

} // namespace

TEST_F(CommandFactoryTest, connectingYieldsAFactoryWithTheCredentialsAndTheGivenProject)
{
    Received<FactoryResult> received;
    createCommandFactory(ConnectionInfo{url(), user(), password()}, std::string("project-7"),
                         &m_context, received.callback());
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    // The connection's result comes back on the GUI thread.
    EXPECT_TRUE(received.onGuiThread.at(0));
    const CommandFactory &factory = boost::get<CommandFactory>(received.results.at(0));
    EXPECT_EQ(factory.connectionInfo.url, url());
    EXPECT_EQ(factory.connectionInfo.username, user());
    EXPECT_EQ(factory.connectionInfo.password, password());
    EXPECT_EQ(factory.buildingObject, boost::optional<std::string>("project-7"));
    // A new factory has no catalogue until loadStandardsCatalog is run.
    EXPECT_FALSE(factory.standardsCatalog);
}

TEST_F(CommandFactoryTest, aFailedConnectionPassesTheErrorOn)
{
    Received<FactoryResult> received;
    createCommandFactory(ConnectionInfo{url(), user(), "wrong"}, boost::none, &m_context,
                         received.callback());
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    const ErrorCode &error = boost::get<ErrorCode>(received.results.at(0));
    EXPECT_EQ(error.code, 401);
    // A rejected password ends as HTTP 401 from the transport, not as a plugin code.
    EXPECT_EQ(error.source, ErrorCode::WebServiceTransport);
}

TEST_F(CommandFactoryTest, aCommandReturnsAtOnceAndCallsBackOnTheGuiThreadEachTimeItRuns)
{
    CommandFactory factory = connectedFactory();
    Received<BuildingObjectsResult> received;
    const std::function<void()> command =
        factory.getBuildingObjects(&m_context, received.callback());
    // Making the command sends nothing; only calling it does.
    EXPECT_TRUE(service().recorder().callsOf("GetDataList").empty()) << "made, not started";

    // The delay keeps both calls pending, so no result can be there yet when the check below runs.
    service().faults().inject("GetDataList", Fault::delay(300ms));
    command();
    command();
    // Both calls have started but neither result is delivered, so calling a command returns before
    // the service answers.
    EXPECT_TRUE(received.results.empty());
    ASSERT_TRUE(processEventsUntil([&] { return received.results.size() == 2; }));
    EXPECT_EQ(received.onGuiThread, (std::vector<bool>{true, true}));
    for (const BuildingObjectsResult &result : received.results)
        EXPECT_EQ(boost::get<std::vector<BuildingObjectInfo>>(result).size(), projectIds().size());
    // Calling the same command twice makes two service calls, not one shared call.
    EXPECT_EQ(service().recorder().callsOf("GetDataList").size(), 2u);
}

TEST_F(CommandFactoryTest, theServiceFunctionRunsOffTheGuiThread)
{
    CommandFactory factory = connectedFactory();
    service().faults().inject("GetDataList", Fault::httpStatus(500));
    Received<BuildingObjectsResult> received;
    const LogCapture log;
    // The command is made and called in one expression; its std::function is a temporary.
    factory.getBuildingObjects(&m_context, received.callback())();
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    EXPECT_EQ(boost::get<ErrorCode>(received.results.at(0)).code, 500);
    // The command logs on the GUI thread; the service function reports its failed call where
    // it runs.
    EXPECT_EQ(log.linesNotFrom(qApp->thread()), log.linesContaining("Assertion failed:"));
    // Exactly one failure report for the 500, and by the line above it came from a thread other
    // than the GUI thread.
    EXPECT_EQ(log.linesContaining("Assertion failed:").size(), 1);
}

TEST_F(CommandFactoryTest, noCallbackReachesADestroyedContext)
{
    CommandFactory factory = connectedFactory();
    service().faults().inject("GetDataList", Fault::delay(200ms));
    auto doomed = std::make_unique<QObject>();
    Received<BuildingObjectsResult> lost;
    Received<BuildingObjectsResult> kept;
    // The delay holds the first call long enough for its context to be destroyed before it
    // answers.
    factory.getBuildingObjects(doomed.get(), lost.callback())();
    // Factory calls run in order, so the second one answers after the first.
    factory.getBuildingObjects(&m_context, kept.callback())();
    doomed.reset();
    // Once the second answer is in, the first has had its turn; the extra 50 ms lets any late
    // queued callback run.
    ASSERT_TRUE(processEventsUntil([&] { return !kept.results.empty(); }));
    processEventsFor(50ms);
    EXPECT_TRUE(lost.results.empty());
    // Destroying the context drops only the callback; the call itself still reached the service.
    EXPECT_EQ(service().recorder().callsOf("GetDataList").size(), 2u);
}

TEST_F(CommandFactoryTest, setBuildingObjectKeepsTheIdWhenMadeAndSendsTheHostProject)
{
    CommandFactory factory = connectedFactory();
    const std::string project = projectIds().at(2);
    Received<boost::optional<ErrorCode>> received;
    const std::function<void()> command = factory.setBuildingObject(
        hostProject, QString::fromStdString(project), &m_context, received.callback());
    // The factory takes the new project id when the command is made, before any call.
    EXPECT_EQ(factory.buildingObject, boost::optional<std::string>(project));
    EXPECT_TRUE(service().recorder().callsOf("SetBuildingObject").empty());

    command();
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    // An empty optional means the call succeeded.
    EXPECT_FALSE(received.results.at(0));
    EXPECT_EQ(service().store().boundConstructionProject(hostProject.toStdString()),
              std::optional<std::string>(project));
}

TEST_F(CommandFactoryTest, aCommandReadsTheFactoryWhenItIsCalled)
{
    CommandFactory factory = connectedFactory();
    Received<BuildingObjectsResult> received;
    const std::function<void()> command =
        factory.getBuildingObjects(&m_context, received.callback());
    // The changed password is used when the command runs, which is why the call below fails with
    // 401.
    factory.connectionInfo.password = "changed after the command was made";
    command();
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    const ErrorCode &error = boost::get<ErrorCode>(received.results.at(0));
    EXPECT_EQ(error.code, 401);
    EXPECT_FALSE(service().recorder().callsOf("GetDataList").at(0).authorised);
}

TEST_F(CommandFactoryTest, aCallOutlivesTheFactoryThatStartedIt)
{
    auto factory = std::make_unique<CommandFactory>(connectedFactory());
    service().faults().inject("GetDataList", Fault::delay(200ms));
    Received<BuildingObjectsResult> received;
    factory->getBuildingObjects(&m_context, received.callback())();
    // The factory is gone while the delayed call is still waiting for its answer.
    factory.reset();
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    EXPECT_EQ(boost::get<std::vector<BuildingObjectInfo>>(received.results.at(0)).size(),
              projectIds().size());
    // The call still went out with the user the factory held when it was started.
    EXPECT_EQ(service().recorder().callsOf("GetDataList").at(0).user, user());
}

TEST_F(CommandFactoryTest, factoryCallsArriveOneAtATimeInTheOrderTheyWereMade)
{
    CommandFactory factory = connectedFactory();
    // Resets the peak counter so the calls made by connectedFactory do not count.
    service().inFlight().reset();
    // A small delay per call would let calls overlap at the service if they were not run one at a
    // time.
    service().faults().inject("SetBuildingObject", Fault::delay(2ms));
    const std::vector<std::string> projects = projectIds();
    std::vector<std::string> expected;
    Received<boost::optional<ErrorCode>> set;
    Received<BuildingObjectsResult> listed;
    const int calls = 60;
    for (int i = 0; i < calls; ++i) {
        // Projects are reused in a cycle: with four projects in the store, i = 5 binds
        // projects[1].
        const std::string &project = projects[i % projects.size()];
        expected.push_back(project);
        // Each command is called right after it is made, so set and list calls interleave in the
        // queue.
        factory.setBuildingObject(hostProject, QString::fromStdString(project), &m_context,
                                  set.callback())();
        factory.getBuildingObjects(&m_context, listed.callback())();
    }
    ASSERT_TRUE(processEventsUntil(
        [&] { return set.results.size() == calls && listed.results.size() == calls; }));
    EXPECT_EQ(boundProjectsInArrivalOrder(), expected);
    // A peak of 1 means no two calls were at the service at the same time.
    EXPECT_EQ(service().inFlight().maximum(), 1);
    for (const boost::optional<ErrorCode> &error : set.results)
        EXPECT_FALSE(error);
}

TEST_F(CommandFactoryTest, connectingIsNotHeldUpByAStalledFactoryCall)
{
    CommandFactory factory = connectedFactory();
    // The 30 s delay keeps this call in flight for the rest of the test.
    service().faults().inject("GetDataList", Fault::delay(30s));
    Received<BuildingObjectsResult> stalled;
    factory.getBuildingObjects(&m_context, stalled.callback())();
    // Waits until the stalled call has really reached the service before connecting.
    ASSERT_TRUE(processEventsUntil(
        [&] { return service().recorder().callsOf("GetDataList").size() == 1; }));

    Received<FactoryResult> connected;
    createCommandFactory(ConnectionInfo{url(), user(), password()}, boost::none, &m_context,
                         connected.callback());
    // Connecting finishes within 10 s, so it does not queue behind the stalled factory call.
    ASSERT_TRUE(processEventsUntil([&] { return !connected.results.empty(); }, 10s));
    EXPECT_NE(boost::get<CommandFactory>(&connected.results.at(0)), nullptr);
    EXPECT_TRUE(stalled.results.empty());
}

TEST_F(CommandFactoryTest, threadsAskingForHandlesAtOnceGetWorkingProxiesOfTheirOwn)
{
    // Plain threads and no Qt pool, so that a race on the master proxy stands out under a
    // thread sanitizer.
    CommandFactory factory(ConnectionInfo{url(), user(), password()}, boost::none);
    const int threadCount = 8;
    std::vector<Proxy> handles(threadCount);
    std::vector<int> statuses(threadCount, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&factory, &handles, &statuses, i] {
            handles[i] = factory.proxy();
            // Each thread holds the handle's mutex around its call; since all handles share one
            // mutex, this is what keeps the peak at 1.
            const QMutexLocker lock(handles[i].mutex);
            _ns1__GetVersion in;
            _ns1__GetVersionResponse out;
            statuses[i] = handles[i].ptr->GetVersion(&in, out);
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(statuses, std::vector<int>(threadCount, SOAP_OK));
    for (int i = 1; i < threadCount; ++i) {
        EXPECT_EQ(handles[i].mutex, handles[0].mutex);
        // Same mutex, distinct proxy objects: each thread gets its own proxy tied to one shared
        // lock.
        EXPECT_NE(handles[i].ptr, handles[0].ptr);
    }
    EXPECT_EQ(service().inFlight().maximum(), 1);
}

namespace {

// Shortens the time-outs of new SOAP contexts for one test.
class ShortTimeouts final
{
public:
    // Applies the same limit to all three time-outs for SOAP contexts made while this object
    // lives.
    explicit ShortTimeouts(std::chrono::seconds limit) { setSoapTimeouts({limit, limit, limit}); }
    // Puts back the values saved at construction.
    ~ShortTimeouts() { setSoapTimeouts(m_saved); }
    ShortTimeouts(const ShortTimeouts &) = delete;
    // Copying is deleted so the saved values are restored once.
    ShortTimeouts &operator=(const ShortTimeouts &) = delete;

private:
    // Member initialisers run before the constructor body, so this holds the time-outs in force
    // before they were shortened.
    const SoapTimeouts m_saved = soapTimeouts();
};

} // namespace

TEST_F(CommandFactoryTest, aStalledServiceEndsTheCallWithAClearErrorAndFreesTheQueue)
{
    // Set before the factory is made, so SOAP contexts created afterwards use the 1 s limit.
    const ShortTimeouts timeouts(1s);
    CommandFactory factory = connectedFactory();
    service().faults().inject("GetDataList", Fault::delay(30s));
    Received<BuildingObjectsResult> received;
    const std::function<void()> command =
        factory.getBuildingObjects(&m_context, received.callback());
    command();
    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }, 10s));
    const ErrorCode &error = boost::get<ErrorCode>(received.results.at(0));
    // The 1 s limit ends the 30 s delay early; the call fails with SOAP_EOF as a transport error.
    EXPECT_EQ(error.code, SOAP_EOF);
    EXPECT_EQ(error.source, ErrorCode::WebServiceTransport);
    EXPECT_EQ(errorMessage(error), QString("веб сервис не ответил"));

    service().faults().clear("GetDataList");
    // The same command runs again after the time-out and succeeds, so the time-out did not leave
    // the queue blocked.
    command();
    ASSERT_TRUE(processEventsUntil([&] { return received.results.size() == 2; }, 10s));
    EXPECT_NE(boost::get<std::vector<BuildingObjectInfo>>(&received.results.at(1)), nullptr);
}

// Stopping the plug-in abandons a call that waits for its answer. That is no failure of the
// service: the log says once, at info level, that the call was abandoned, and holds no failed
// check for it. A call that the service fails still reports its check.
TEST_F(CommandFactoryTest, aCallAbandonedAtStopIsLoggedAsSuchAndNotAsAFailedCheck)
{
    CommandFactory factory = connectedFactory();
    const LogCapture log;
    // The first call is held for 60 s, long enough to be cut off by the stop; the next call gets a
    // 503.
    service().faults().injectSequence("GetDataList", {Fault::delay(60s), Fault::httpStatus(503)});
    Received<BuildingObjectsResult> abandoned;
    factory.getBuildingObjects(&m_context, abandoned.callback())();
    ASSERT_TRUE(processEventsUntil(
        [this] { return !service().recorder().callsOf("GetDataList").empty(); }));

    // Stopping abandons the waiting call; starting again lets later calls run.
    stopBackgroundWork();
    startBackgroundWork();

    // The abandoned call never reaches its callback.
    EXPECT_TRUE(abandoned.results.empty());
    EXPECT_EQ(log.linesContaining("Assertion failed:").join('\n').toStdString(), "");
    EXPECT_EQ(log.texts(QtInfoMsg).filter("Call abandoned").join('\n').toStdString(),
              "Call abandoned at stop: Get Vorin Building Objects");

    Received<BuildingObjectsResult> failed;
    factory.getBuildingObjects(&m_context, failed.callback())();
    ASSERT_TRUE(processEventsUntil([&] { return !failed.results.empty(); }));
    EXPECT_EQ(boost::get<ErrorCode>(failed.results.at(0)).code, 503);
    const QStringList reports = log.linesContaining("Assertion failed:");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("Get Vorin Building Objects")) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains("error: 503")) << reports[0].toStdString();
    // The 503 adds no second abandonment line.
    EXPECT_EQ(log.linesContaining("Call abandoned").size(), 1);
}

// The plug-in keeps its connection's factory in place and replaces it on a new connection: the
// catalogue that the old factory asked for must not land in the one that took its place.
TEST_F(CommandFactoryTest, aFactoryDestroyedWhileItsCatalogueLoadsIsNeverWrittenTo)
{
    boost::optional<CommandFactory> connection = connectedFactory();
    // Address of the optional's storage, compared after the new factory is placed in it.
    const CommandFactory *const place = &*connection;
    service().faults().inject("GetDataList", Fault::delay(200ms));
    Received<CatalogResult> received;
    connection->loadStandardsCatalog(&m_context, received.callback())();
    connection.reset();
    connection.emplace(connectedFactory());
    // The new factory must sit at the old address, or the test would not show that the old call
    // stays away from it.
    ASSERT_EQ(&*connection, place);

    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    // The catalogue still reaches the callback.
    EXPECT_TRUE(boost::get<std::shared_ptr<StandardsCatalog>>(&received.results.at(0)));
    // The new factory at the same address gets no catalogue from the old factory's call.
    EXPECT_EQ(connection->standardsCatalog, nullptr);
}

TEST_F(CommandFactoryTest, theCatalogueIsKeptEvenWhenTheContextIsGoneFirst)
{
    CommandFactory factory = connectedFactory();
    service().faults().inject("GetDataList", Fault::delay(200ms));
    auto doomed = std::make_unique<QObject>();
    Received<CatalogResult> lost;
    factory.loadStandardsCatalog(doomed.get(), lost.callback())();
    doomed.reset();

    // Waits on the factory rather than the callback, because the callback to the destroyed context
    // never comes.
    ASSERT_TRUE(processEventsUntil([&] { return factory.standardsCatalog != nullptr; }));
    EXPECT_FALSE(factory.standardsCatalog->items.empty());
    EXPECT_TRUE(lost.results.empty());
}

TEST_F(CommandFactoryTest, aCopyKeepsTheCatalogueOnlyInItself)
{
    CommandFactory original = connectedFactory();
    CommandFactory copy = original;
    Received<CatalogResult> received;
    copy.loadStandardsCatalog(&m_context, received.callback())();

    ASSERT_TRUE(processEventsUntil([&] { return !received.results.empty(); }));
    EXPECT_NE(copy.standardsCatalog, nullptr);
    // The copy's load fills only the copy; the factory it was copied from stays without a
    // catalogue.
    EXPECT_EQ(original.standardsCatalog, nullptr);
}
