#pragma once

#include <condition_variable>
#include <mutex>

class QThreadPool;

// Keeps every thread of a pool busy until it goes, so that nothing started on the pool
// meanwhile can run before then.
class PoolHold final
{
public:
    explicit PoolHold(QThreadPool &pool);
    ~PoolHold();
    PoolHold(const PoolHold &) = delete;
    PoolHold &operator=(const PoolHold &) = delete;

private:
    void hold();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_holding = 0;
    bool m_released = false;
};
