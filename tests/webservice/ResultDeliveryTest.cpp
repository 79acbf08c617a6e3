/*
 * Tests the boundary that runs service tasks in the background and hands their results back.
 * runInBackground runs a task on a QThreadPool and turns any exception, standard or not, into an
 * ErrorCode with a logged line; deliverResult passes the result of a future to a callback bound to
 * a context object. Because the callback runs only while events are processed, delivered() pumps
 * events until the result arrives. Exceptions thrown by the callback itself are caught and logged
 * at the delivery.
 */
#include "ResultDelivery.h"
#include "ErrorText.h"
#include "EventLoopWait.h"
#include "LogCapture.h"

#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace WebService;

namespace {

using Result = boost::variant<int, ErrorCode>;

// Derives from nothing, so it can only be caught by the catch-all branch.
struct NotAStandardException
{
};

// How a task fails, and what its error must then say.
struct ThrowingTask
{
    const char *name;
    std::function<Result()> task;
    QString description;
};

// Each case pairs a throwing task with the full description its error must carry.
const ThrowingTask throwingTasks[] = {
    {"standard exception", []() -> Result { throw std::runtime_error("disk on fire"); },
     QStringLiteral("Internal error of the plug-in: disk on fire")},
    {"other exception", []() -> Result { throw NotAStandardException{}; },
     QStringLiteral("Internal error of the plug-in: an exception that is not a standard one")},
};

// Delivers the result of `future` and returns it, or an empty optional when none arrived.
boost::optional<Result> delivered(const QFuture<Result> &future)
{
    QObject context;
    boost::optional<Result> received;
    // The callback copies the result into received, which the event loop below waits on.
    deliverResult<Result>(future, &context, [&received](Result result) { received = result; });
    processEventsUntil([&received] { return received.has_value(); });
    return received;
}

void expectTaskError(const boost::optional<Result> &received, const ThrowingTask &failing)
{
    ASSERT_TRUE(received) << failing.name;
    const ErrorCode *error = boost::get<ErrorCode>(&*received);
    ASSERT_NE(error, nullptr) << failing.name;
    EXPECT_EQ(error->code, ErrorCode::GeneralFailure) << failing.name;
    EXPECT_EQ(error->source, ErrorCode::Plugin) << failing.name;
    EXPECT_EQ(error->details.at(ErrorCode::descriptionKey), failing.description) << failing.name;
}

} // namespace

TEST(ResultDeliveryTest, aTaskThatThrowsDeliversAnErrorCodeAndLogsIt)
{
    QThreadPool pool;
    for (const ThrowingTask &failing : throwingTasks) {
        LogCapture log;
        // Every failure must also leave exactly one log line.
        expectTaskError(delivered(runInBackground<Result>(pool, failing.task)), failing);
        EXPECT_EQ(log.linesContaining("Background task failed:").size(), 1u) << failing.name;
    }
}

// A future that carries the exception itself (its task was started without the boundary)
// delivers an error too, instead of throwing on the GUI thread.
TEST(ResultDeliveryTest, aFutureThatCarriesAnExceptionDeliversAnErrorCode)
{
    QThreadPool pool;
    for (const ThrowingTask &failing : throwingTasks) {
        // QtConcurrent::run skips runInBackground, so the future stores the exception itself; only
        // the description's prefix is checked because the details come from the delivery.
        const boost::optional<Result> received = delivered(QtConcurrent::run(&pool, failing.task));
        ASSERT_TRUE(received) << failing.name;
        const ErrorCode *error = boost::get<ErrorCode>(&*received);
        ASSERT_NE(error, nullptr) << failing.name;
        EXPECT_EQ(error->code, ErrorCode::GeneralFailure) << failing.name;
        EXPECT_TRUE(error->details.at(ErrorCode::descriptionKey)
                        .startsWith(QStringLiteral("Internal error of the plug-in: ")))
            << failing.name;
    }
}

TEST(ResultDeliveryTest, anExceptionFromTheCallbackStopsAtTheDelivery)
{
    QThreadPool pool;
    QObject context;
    bool called = false;
    LogCapture log;
    deliverResult<Result>(runInBackground<Result>(pool, [] { return Result(7); }), &context,
                          [&called](Result) {
                              called = true;
                              throw std::runtime_error("callback failed");
                          });
    // The test returning at all shows that the callback's exception did not escape the event loop.
    ASSERT_TRUE(processEventsUntil([&called] { return called; }));
    EXPECT_EQ(log.linesContaining("Handling a service result failed: callback failed").size(), 1u);
}
