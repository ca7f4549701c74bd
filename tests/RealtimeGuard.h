#pragma once

#include <cstddef>

namespace test
{
/** Counts heap allocations and mutex locks made by the current thread while
    it is alive; the audio thread must make none. Works by interposing
    malloc, calloc, realloc, operator new and pthread_mutex_lock in the test
    binary. */
class RealtimeGuard
{
public:
    RealtimeGuard();
    ~RealtimeGuard();

    std::size_t allocations() const;
    std::size_t locks() const;

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;
};
} // namespace test
