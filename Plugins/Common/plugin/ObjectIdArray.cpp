/*
 * Turns a SAFEARRAY of LONG ids into a vector and destroys the array, even when locking or reading
 * throws.
 */
#include "ObjectIdArray.h"

#include <atlsafe.h>

#include <memory>

namespace {

struct SafeArrayDestroyer
{
    void operator()(SAFEARRAY *array) const { SafeArrayDestroy(array); }
};

// Keeps an array locked while its elements are read.
class SafeArrayLockGuard final
{
public:
    explicit SafeArrayLockGuard(SAFEARRAY *array)
        : m_array(array)
    {
        const HRESULT result = SafeArrayLock(m_array);
        if (FAILED(result))
            throw _com_error(result);
    }
    ~SafeArrayLockGuard() { SafeArrayUnlock(m_array); }

    SafeArrayLockGuard(const SafeArrayLockGuard &) = delete;
    SafeArrayLockGuard &operator=(const SafeArrayLockGuard &) = delete;

private:
    SAFEARRAY *const m_array;
};

} // namespace

std::vector<TolvoObjectId> takeObjectIds(SAFEARRAY *hostArray)
{
    const std::unique_ptr<SAFEARRAY, SafeArrayDestroyer> owned(hostArray);
    ATL::CComSafeArray<LONG> ids(owned.get());
    // Locals are destroyed in reverse order, so the lock is released before owned destroys the
    // array.
    const SafeArrayLockGuard lock(ids.m_psa);
    const LONG lower = ids.GetLowerBound();
    const LONG upper = ids.GetUpperBound();
    std::vector<TolvoObjectId> result;
    // The count is upper - lower + 1: an empty array has upper one below lower, which gives zero
    // elements and no loop iterations.
    result.reserve(static_cast<std::size_t>(upper - lower + 1));
    for (LONG index = lower; index <= upper; ++index)
        result.push_back(ids.GetAt(index));
    return result;
}
