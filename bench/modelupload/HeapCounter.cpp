/*
 * Replaces the C allocation functions with wrappers that forward to glibc's own and, while
 * counting is on, add each new block's usable size to an excess, subtract each freed block's, keep
 * the highest excess as the peak and count the blocks taken. start() zeroes these and switches
 * counting on; stopAndPeak() switches it off and returns the peak. A block taken before start()
 * and freed during a measurement drives the excess below zero, so the peak is measured from the
 * heap at start().
 */
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

// glibc's own allocator entry points, which the wrappers below forward to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *block);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> excess{0};
std::atomic<std::int64_t> peakExcess{0};
std::atomic<std::int64_t> blocks{0};

// malloc_usable_size can exceed the requested size, so the figures are whole blocks.
void *counted(void *block)
{
    if (block && counting.load(std::memory_order_relaxed)) {
        blocks.fetch_add(1, std::memory_order_relaxed);
        const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
        const std::int64_t now = excess.fetch_add(size) + size;
        std::int64_t peak = peakExcess.load(std::memory_order_relaxed);
        // Raises the peak only while the new excess is higher; a failed exchange reloads peak and
        // retries.
        while (now > peak && !peakExcess.compare_exchange_weak(peak, now)) {
        }
    }
    return block;
}

void uncount(void *block)
{
    if (block && counting.load(std::memory_order_relaxed))
        excess.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
}

} // namespace

extern "C" {

void *malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void *calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

void *realloc(void *block, std::size_t size)
{
    // The old size is read before realloc, which may free the block.
    uncount(block);
    void *moved = __libc_realloc(block, size);
    // A failed nonzero realloc leaves the old block allocated, so it is counted back.
    if (!moved && size != 0)
        return counted(block); // the old block stays
    return counted(moved);
}

void free(void *block)
{
    uncount(block);
    __libc_free(block);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **block, std::size_t alignment, std::size_t size)
{
    void *allocated = counted(__libc_memalign(alignment, size));
    // On failure *block is left untouched.
    if (!allocated)
        return ENOMEM;
    *block = allocated;
    return 0;
}

} // extern "C"

namespace HeapCounter {

void start()
{
    // The counters are zeroed before counting starts, so no block is counted into stale totals.
    excess.store(0);
    peakExcess.store(0);
    blocks.store(0);
    counting.store(true);
}

std::size_t stopAndPeak()
{
    counting.store(false);
    return static_cast<std::size_t>(peakExcess.load());
}

std::size_t allocations()
{
    return static_cast<std::size_t>(blocks.load());
}

} // namespace HeapCounter
