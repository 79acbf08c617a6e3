// A race planted between a pool task and the GUI thread: the GUI thread writes a value after
// starting a task that reads it. The ThreadSanitizer build must report it although both sides
// pass through Qt's thread pool and the plug-in tells the sanitizer of every hand-off there: the
// test passes only when the report names both accesses (see CMakeLists.txt).
#include "EventLoopWait.h"
#include "ResultDelivery.h"

#include <QObject>

#include <boost/optional.hpp>

#include <gtest/gtest.h>

namespace {

int plantedValue = 0;

__attribute__((noinline)) int readPlantedValueOnThePool()
{
    return plantedValue;
}

__attribute__((noinline)) void writePlantedValueOnTheGuiThread()
{
    plantedValue = 1;
}

} // namespace

TEST(PlantedPoolRaceTest, theGuiThreadWritesWhatARunningTaskReads)
{
    QObject context;
    boost::optional<int> delivered;
    WebService::deliverResult<int>(
        WebService::runInBackground<int>(WebService::backgroundTaskPool(),
                                         [] { return readPlantedValueOnThePool(); }),
        &context, [&delivered](int value) { delivered = value; });
    writePlantedValueOnTheGuiThread();
    ASSERT_TRUE(processEventsUntil([&delivered] { return delivered.has_value(); }));
}
