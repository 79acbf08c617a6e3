#include "CountedHeap.h"

#include <atomic>
#include <cerrno>

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORIN_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORIN_SANITIZED_HEAP 1
#endif

// glibc's own allocator, under the names it exports for programs that wrap it.
extern "C" {
void *__libc_malloc(std::size_t size);
void __libc_free(void *block);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void *__libc_valloc(std::size_t size);
void *__libc_pvalloc(std::size_t size);
}

// The helpers go unused in a sanitizer's build, where malloc and its kin are not wrapped.
namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> highest{0};

// A block's bytes with the size word the allocator keeps before it, as the heap holds them.
[[maybe_unused]] std::size_t heldBytes(void *block)
{
    return malloc_usable_size(block) + sizeof(std::size_t);
}

[[maybe_unused]] void raisePeak(std::size_t now)
{
    std::size_t seen = highest.load(std::memory_order_relaxed);
    while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

[[maybe_unused]] void *counted(void *block)
{
    if (block != nullptr) {
        const std::size_t size = heldBytes(block);
        raisePeak(inUse.fetch_add(size, std::memory_order_relaxed) + size);
    }
    return block;
}

[[maybe_unused]] void released(void *block)
{
    if (block != nullptr)
        inUse.fetch_sub(heldBytes(block), std::memory_order_relaxed);
}

} // namespace

namespace CountedHeap {

bool counts()
{
#ifdef VORIN_SANITIZED_HEAP
    return false;
#else
    return true;
#endif
}

std::size_t bytesInUse()
{
    return inUse.load(std::memory_order_relaxed);
}

std::size_t peakBytes()
{
    return highest.load(std::memory_order_relaxed);
}

void resetPeak()
{
    highest.store(bytesInUse(), std::memory_order_relaxed);
}

} // namespace CountedHeap

// A sanitizer's runtime owns malloc and its kin; the count is then left out.
#ifndef VORIN_SANITIZED_HEAP
extern "C" {

void *malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void free(void *block)
{
    released(block);
    __libc_free(block);
}

void *calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

// A block that moves is held twice while it is copied; a failed realloc keeps the old block, and
// one to size 0 frees it.
void *realloc(void *block, std::size_t size)
{
    const std::size_t before = block != nullptr ? heldBytes(block) : 0;
    void *const moved = __libc_realloc(block, size);
    if (moved == nullptr && size != 0)
        return nullptr;
    if (moved == block) {
        const std::size_t after = heldBytes(moved);
        if (after >= before)
            raisePeak(inUse.fetch_add(after - before, std::memory_order_relaxed) + after - before);
        else
            inUse.fetch_sub(before - after, std::memory_order_relaxed);
        return moved;
    }
    counted(moved);
    inUse.fetch_sub(before, std::memory_order_relaxed);
    return moved;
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
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *const aligned = counted(__libc_memalign(alignment, size));
    if (aligned == nullptr && size != 0)
        return ENOMEM;
    *block = aligned;
    return 0;
}

void *valloc(std::size_t size)
{
    return counted(__libc_valloc(size));
}

void *pvalloc(std::size_t size)
{
    return counted(__libc_pvalloc(size));
}

} // extern "C"
#endif
