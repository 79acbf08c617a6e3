#pragma once

#include "ThreadHandOff.h"

#include <QException>
#include <QFuture>
#include <QFutureInterface>
#include <QRunnable>
#include <QThreadPool>

#include <optional>
#include <type_traits>
#include <utility>

namespace WebService {

// One task in a Qt thread pool, run as QtConcurrent::run runs it (a waiting reader of its future
// may take it from the queue and run it itself; an exception is kept for the reader of the
// result), with the hand-offs told to ThreadSanitizer: queued to started, the result and the
// task's own end to whoever reads the result, and the task destroyed to whoever waits for the
// pool to be done.
template<typename Result, typename Task>
class PoolTask final : public QRunnable
{
public:
    PoolTask(QThreadPool &pool, Task &&task)
        : m_pool(pool)
        , m_task(std::move(task))
    {
        m_promise->setThreadPool(&pool);
        m_promise->setRunnable(this);
        m_promise->reportStarted();
    }

    ~PoolTask() override
    {
        // The last reference to the future's results may go here, on the pool's thread.
        m_promise.reset();
        announceHandOff(poolDoneHandOff(m_pool));
    }

    PoolTask(const PoolTask &) = delete;
    PoolTask &operator=(const PoolTask &) = delete;

    QFuture<Result> future() { return m_promise->future(); }

    void run() override
    {
        acceptHandOff(this);
        if (!m_promise->isCanceled())
            runTask();
        // What the task holds is released before the result is handed over.
        m_task.reset();
        announceHandOff(resultHandOff(*m_promise));
        m_promise->reportFinished();
    }

private:
    void runTask()
    {
        try {
            m_promise->reportResult((*m_task)());
        } catch (const QException &exception) {
            m_promise->reportException(exception);
        } catch (...) {
            m_promise->reportException(QUnhandledException());
        }
    }

    QThreadPool &m_pool;
    std::optional<Task> m_task;
    std::optional<QFutureInterface<Result>> m_promise{std::in_place};
};

// Runs `task` in `pool` and gives its result through the future, as QtConcurrent::run does.
template<typename Task>
auto runOnPool(QThreadPool &pool, Task task) -> QFuture<std::invoke_result_t<Task &>>
{
    using Result = std::invoke_result_t<Task &>;
    static_assert(!std::is_void_v<Result>, "a pool task gives a result");
    // The pool owns the task and deletes it once it has run.
    auto *const runnable = new PoolTask<Result, Task>(pool, std::move(task));
    const QFuture<Result> future = runnable->future();
    announceHandOff(runnable);
    pool.start(runnable);
    return future;
}

} // namespace WebService
