#pragma once

#include "BackgroundWork.h"
#include "ErrorCode.h"
#include "PoolTask.h"
#include "ThreadHandOff.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace WebService {

// The error a background task hands on in place of the result when it throws; call only inside
// a catch block. Logs the exception at critical level; `task` names the task in the log.
ErrorCode backgroundTaskError(const char *task);

// The error delivered for a background task that ended without a result.
ErrorCode missingResultError();

// Logs at critical level an exception that a result's callback let through; call only inside a
// catch block.
void logEscapedCallbackException();

namespace detail {

template<typename Result>
Result resultFromError(const ErrorCode &error)
{
    if constexpr (std::is_constructible_v<Result, ErrorCode>)
        return Result(error);
    else
        return Result{};
}

} // namespace detail

// Runs `task` in `pool`. The task is a boundary: whatever it throws becomes an ErrorCode result,
// so no exception reaches the thread that takes the result.
template<typename Result, typename Task>
QFuture<Result> runInBackground(QThreadPool &pool, Task task)
{
    return runOnPool(pool, [task = std::move(task)]() mutable -> Result {
        try {
            return task();
        } catch (...) {
            return detail::resultFromError<Result>(backgroundTaskError("Background task"));
        }
    });
}

// Hands the result of a background call to `callback` in the thread of `context`, queued when
// that is another thread. When the context is destroyed first, the callback is never called.
// `keep`, when given, sees the result first, in the thread that called this, whether the context
// still exists or not. The watcher is released once it has delivered, and with all pending
// deliveries when the background work stops. Neither a failed future nor the callback lets an
// exception through to the event loop.
template<typename Result>
void deliverResult(const QFuture<Result> &future, QObject *context,
                   std::function<void(Result)> callback,
                   std::function<void(const Result &)> keep = {})
{
    auto *const watcher = new QFutureWatcher<Result>;
    trackResultWatcher(watcher);
    const auto resultOf = [future]() -> Result {
        acceptHandOff(resultHandOff(future));
        if (future.resultCount() == 0)
            return detail::resultFromError<Result>(missingResultError());
        try {
            return future.result();
        } catch (...) {
            return detail::resultFromError<Result>(backgroundTaskError("Background task"));
        }
    };
    if (keep) {
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                         [resultOf, keep = std::move(keep)] {
                             try {
                                 keep(resultOf());
                             } catch (...) {
                                 logEscapedCallbackException();
                             }
                         });
    }
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [resultOf, callback = std::move(callback)] {
                         try {
                             callback(resultOf());
                         } catch (...) {
                             logEscapedCallbackException();
                         }
                     });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(future);
}

// Calls `then` in the thread that called this once `future` has finished, whoever asked for it
// is still there or not; never after the background work has stopped. The watcher is released as
// those of deliverResult are, and `then` lets no exception through to the event loop.
template<typename Value, typename Then>
void whenFinished(const QFuture<Value> &future, Then then)
{
    auto *const watcher = new QFutureWatcher<Value>;
    trackResultWatcher(watcher);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [future, then = std::move(then)]() mutable {
                         acceptHandOff(resultHandOff(future));
                         try {
                             then();
                         } catch (...) {
                             logEscapedCallbackException();
                         }
                     });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(future);
}

} // namespace WebService
