/*
 * Interposes the C allocators, operator new and delete, and pthread_mutex_lock so that each call
 * bumps thread-local counters while the calling thread's RealtimeGuard is alive. The replacements
 * forward to glibc's __libc_* entry points, or to the next pthread_mutex_lock that dlsym finds.
 * The guard's constructor zeroes the counters and arms them, its destructor disarms them, and its
 * accessors read them. In a sanitized build nothing is interposed, so the counters keep the zeroes
 * the constructor gives them.
 */
#include "RealtimeGuard.h"

#include <cerrno>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

#if ! FERRAWN_SANITIZED
// The replacements forward to these and not to malloc and the like, which would call the counting
// wrappers again.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void __libc_free (void*);
extern "C" void* __libc_memalign (std::size_t, std::size_t);

namespace
{
// Thread-local, so a guard on the audio thread counts only that thread's calls and ignores work on
// other threads.
thread_local bool armed = false;
thread_local std::size_t allocationCount = 0;
thread_local std::size_t allocatedBytes = 0;
thread_local std::size_t freeCount = 0;
thread_local std::size_t lockCount = 0;

// Counts the bytes asked for, not what the allocator reserves.
void noteAllocation (std::size_t size) noexcept
{
    if (armed)
    {
        ++allocationCount;
        allocatedBytes += size;
    }
}

void noteFree (void* pointer) noexcept
{
    // free(nullptr) does nothing and is not counted.
    if (armed && pointer != nullptr)
        ++freeCount;
}

using MutexLock = int (*) (pthread_mutex_t*);

// The function-local static caches the lookup, so dlsym runs once; RTLD_NEXT skips this binary's
// own definition, so forwarding cannot recurse.
MutexLock realMutexLock()
{
    static const auto function = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    return function;
}

// Resolve before any test arms the guard (dlsym itself may allocate).
[[maybe_unused]] const auto resolvedAtStart = realMutexLock();
} // namespace

extern "C"
{
void* malloc (std::size_t size)
{
    noteAllocation (size);
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    // Counts the product asked for; for example, 4 elements of 8 bytes count 32 bytes.
    noteAllocation (count * size);
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    // Counted as one allocation of the new size, whether the block grows, shrinks or moves.
    noteAllocation (size);
    return __libc_realloc (pointer, size);
}

void free (void* pointer)
{
    noteFree (pointer);
    __libc_free (pointer);
}

// Over-aligned memory bypasses malloc inside the C library, so it is counted here too.
void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation (size);
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    // Rejected before counting, so EINVAL adds nothing; for example, alignment 24 fails because 24
    // & 23 is 16, not 0.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    noteAllocation (size);
    auto* memory = __libc_memalign (alignment, size);
    if (memory == nullptr)
        return ENOMEM;

    *result = memory;
    return 0;
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (armed)
        ++lockCount;
    // Already resolved at startup through resolvedAtStart, so no dlsym allocation happens while
    // armed.
    return realMutexLock() (mutex);
}
}

void* operator new (std::size_t size)
{
    noteAllocation (size);
    // A zero-size request becomes 1 byte, so new still returns a distinct non-null pointer.
    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    // Counted once, through the scalar form.
    return operator new (size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteAllocation (size);
    if (auto* p = __libc_memalign ((std::size_t) alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

// Every delete form goes through the interposed free, so it shows in frees().
void operator delete (void* pointer) noexcept { free (pointer); }
void operator delete[] (void* pointer) noexcept { free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { free (pointer); }

#else
namespace
{
// Nothing here touches these except the guard, so the accessors read zero.
thread_local std::size_t allocationCount = 0;
thread_local std::size_t allocatedBytes = 0;
thread_local std::size_t freeCount = 0;
thread_local std::size_t lockCount = 0;
thread_local bool armed = false;
} // namespace
#endif

namespace test
{
RealtimeGuard::RealtimeGuard()
{
    // Zeroed before arming, so only calls made after construction count; a second guard on the
    // same thread resets the first one's counts.
    allocationCount = 0;
    allocatedBytes = 0;
    freeCount = 0;
    lockCount = 0;
    armed = true;
}

RealtimeGuard::~RealtimeGuard()
{
    // The counts keep their values until the next guard zeroes them.
    armed = false;
}

std::size_t RealtimeGuard::allocations() const { return allocationCount; }
std::size_t RealtimeGuard::bytesAllocated() const { return allocatedBytes; }
std::size_t RealtimeGuard::frees() const { return freeCount; }
std::size_t RealtimeGuard::locks() const { return lockCount; }
} // namespace test
