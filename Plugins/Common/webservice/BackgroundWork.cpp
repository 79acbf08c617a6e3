#include "BackgroundWork.h"

#include "CallAbandonment.h"
#include "ServiceCallQueue.h"
#include "ThreadHandOff.h"

#include <QObject>
#include <QThreadPool>

#include <mutex>
#include <set>

namespace WebService {

namespace {

struct ResultWatchers
{
    std::mutex mutex;
    std::set<QObject *> alive;
};

ResultWatchers &resultWatchers()
{
    static ResultWatchers watchers;
    return watchers;
}

void waitUntilDone(QThreadPool &pool)
{
    pool.waitForDone();
    acceptHandOff(poolDoneHandOff(pool));
}

void forgetResultWatcher(QObject *watcher)
{
    ResultWatchers &watchers = resultWatchers();
    const std::lock_guard<std::mutex> lock(watchers.mutex);
    watchers.alive.erase(watcher);
}

} // namespace

QThreadPool &backgroundTaskPool()
{
    static QThreadPool pool;
    return pool;
}

void trackResultWatcher(QObject *watcher)
{
    {
        ResultWatchers &watchers = resultWatchers();
        const std::lock_guard<std::mutex> lock(watchers.mutex);
        watchers.alive.insert(watcher);
    }
    QObject::connect(watcher, &QObject::destroyed, forgetResultWatcher);
}

void stopBackgroundWork()
{
    abandonServiceCalls();
    // Factory calls may wait for data prepared in the task pool, never the other way round.
    waitUntilDone(backgroundTaskPool());
    waitUntilDone(serviceCallQueue());

    std::set<QObject *> remaining;
    {
        ResultWatchers &watchers = resultWatchers();
        const std::lock_guard<std::mutex> lock(watchers.mutex);
        remaining.swap(watchers.alive);
    }
    // Deleting a watcher removes its posted events too: the result it would still announce and
    // its own deferred deletion.
    for (QObject *const watcher : remaining)
        delete watcher;
}

void startBackgroundWork()
{
    allowServiceCalls();
}

} // namespace WebService
