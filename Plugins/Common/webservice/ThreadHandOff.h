#pragma once

#include <QFuture>
#include <QFutureInterface>

#ifdef VORIN_TSAN
#include <sanitizer/tsan_interface.h>
#endif

class QThreadPool;

namespace WebService {

// Qt hands work and results between threads through its thread pool, its futures and its event
// queue, locked with futexes and atomics inside the Qt library, which ThreadSanitizer does not
// see. In the ThreadSanitizer build these calls tell it of each hand-off: whatever a thread did
// before announcing one happens before whatever another thread does after accepting it through
// the same token. In every other build they are nothing.

inline void announceHandOff([[maybe_unused]] const void *token)
{
#ifdef VORIN_TSAN
    __tsan_release(const_cast<void *>(token));
#endif
}

inline void acceptHandOff([[maybe_unused]] const void *token)
{
#ifdef VORIN_TSAN
    __tsan_acquire(const_cast<void *>(token));
#endif
}

// The token of a future's result: the state that every copy of the future shares.
inline const void *resultHandOff(const QFutureInterfaceBase &state)
{
    return state.mutex();
}

template<typename Result>
const void *resultHandOff(const QFuture<Result> &future)
{
    return resultHandOff(future.d);
}

// The token of a pool's tasks having ended, accepted once the pool's waitForDone returns.
inline const void *poolDoneHandOff(const QThreadPool &pool)
{
    return &pool;
}

} // namespace WebService
