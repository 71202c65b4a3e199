// Counts heap allocations made by the thread that asks for it. Replaces the global
// operator new of this test program only; malloc is counted too where no sanitizer
// owns it (JUCE's buffers allocate through malloc).
#include "AllocationCounter.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Set per thread, so a request made on another thread passes through note() uncounted. The counter
// itself is shared: a second thread calling start() would zero the first one's figure.
thread_local bool counting = false;
std::atomic<long> counter{ 0 };

void note() noexcept
{
    if (counting)
        counter.fetch_add (1, std::memory_order_relaxed);
}

// Without a sanitizer the std::malloc call below reaches the malloc replaced further down, which
// calls note() again, so one plain new can add 2. Read the total as zero or not zero, not as an
// exact number of requests.
void* allocate (std::size_t size)
{
    note();
    // malloc (0) may return null, which would look like a failure here; asking for one byte avoids
    // that.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t align)
{
    note();
    void* p = nullptr;
    // posix_memalign accepts only powers of two that are multiples of sizeof (void*), so an
    // alignment of 4 becomes 8 on a 64-bit machine. It reports failure through its return value.
    if (posix_memalign (&p, std::max ((std::size_t) align, sizeof (void*)), size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return p;
}
}

void AllocationCounter::start() noexcept
{
    counter.store (0);
    counting = true;
}
long AllocationCounter::stop() noexcept
{
    counting = false;
    return counter.load();
}

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // note() has already run when allocate() throws, so a failed request is counted too.
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t a)
{
    return allocateAligned (size, a);
}
void* operator new[] (std::size_t size, std::align_val_t a)
{
    return allocateAligned (size, a);
}
// free releases memory from malloc and from posix_memalign alike, so the aligned forms need no
// path of their own.
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZORVEL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZORVEL_SANITIZED 1
#endif

#if ! defined(ZORVEL_SANITIZED)
extern "C"
{
    extern void* __libc_malloc (std::size_t);
    extern void* __libc_calloc (std::size_t, std::size_t);
    extern void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        note();
        // Calling malloc here would re-enter this function without end, so glibc's own entry point
        // does the work.
        return __libc_malloc (size);
    }

    void* calloc (std::size_t n, std::size_t size)
    {
        note();
        return __libc_calloc (n, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        note();
        return __libc_realloc (p, size);
    }
}
#endif
