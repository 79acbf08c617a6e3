/*
 * Polls a condition while pumping the calling thread's Qt event loop until it holds or the time
 * limit passes; processEventsFor uses the same loop with a condition that never holds.
 */
#include "EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>

bool processEventsUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Each pass also runs deferred deletions, so objects released with deleteLater are
        // destroyed during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void processEventsFor(std::chrono::milliseconds duration)
{
    processEventsUntil([] { return false; }, duration);
}
