#pragma once

#include <cstddef>
#include <string>

namespace test
{
/** Counts heap allocations (and the bytes they ask for), frees and mutex
    locks made by the current thread while it is alive; the audio thread must
    make none. Works by interposing malloc, calloc, realloc, the aligned
    allocators, free, operator new and delete (aligned too) and
    pthread_mutex_lock in the test binary.

    The address and thread sanitizers replace those functions themselves, so
    in a sanitizer build (FERRAWN_SANITIZED) nothing is interposed, the
    counts stay zero and isActive() is false: tests that rest on the counts
    skip there and run in the normal build. */
class RealtimeGuard
{
public:
    RealtimeGuard();
    ~RealtimeGuard();

    std::size_t allocations() const;
    std::size_t bytesAllocated() const;
    /** Memory handed back: dropping the last reference to a sample on the audio thread shows here. */
    std::size_t frees() const;
    std::size_t locks() const;

    /** False in a sanitizer build, where allocations and locks are not counted. */
    static constexpr bool isActive()
    {
#if FERRAWN_SANITIZED
        return false;
#else
        return true;
#endif
    }

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;
};

/** What several guarded stretches of audio-thread work added up to. */
struct RealtimeCounts
{
    std::size_t allocations = 0, frees = 0, locks = 0;

    void add (const RealtimeGuard& guard)
    {
        allocations += guard.allocations();
        frees += guard.frees();
        locks += guard.locks();
    }

    bool none() const { return allocations == 0 && frees == 0 && locks == 0; }

    std::string describe() const
    {
        return std::to_string (allocations) + " allocations, " + std::to_string (frees) + " frees, "
               + std::to_string (locks) + " locks";
    }
};
} // namespace test

/** Skips the calling test in a sanitizer build, where the guard counts nothing. */
#define FERRAWN_REQUIRE_REALTIME_GUARD()                                                              \
    if (! test::RealtimeGuard::isActive())                                                           \
    GTEST_SKIP() << "allocation and lock counting is off: the sanitizers interpose malloc themselves"

