/*
 * Occupies every thread of a QThreadPool. The constructor starts maxThreadCount tasks, each of
 * which blocks in hold() until the destructor sets m_released. A single mutex and condition
 * variable guard both the count of holding threads and the release flag.
 */
#include "PoolHold.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>

PoolHold::PoolHold(QThreadPool &pool)
{
    const int threads = pool.maxThreadCount();
    for (int thread = 0; thread < threads; ++thread)
        pool.start([this] { hold(); });
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits at most 10 seconds; on a timeout the test fails, but construction still returns.
    EXPECT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(10), [this, threads] {
        return m_holding == threads;
    })) << "the pool did not give every thread";
}

PoolHold::~PoolHold()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
    // Waits until every task has left hold(), so no task touches the members after the object is
    // gone.
    m_changed.wait(lock, [this] { return m_holding == 0; });
}

void PoolHold::hold()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_holding;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_released; });
    --m_holding;
    m_changed.notify_all();
}
