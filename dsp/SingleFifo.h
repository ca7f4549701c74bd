#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

/** The pumper's display ring: the audio thread writes one envelope sample at
    a time, the pumper rack's display reads averaged points from it.

    The only data both sides share is buffer, guarded by busy. Each side takes
    busy by compare-and-swap and releases it itself; neither ever waits. While
    the display holds the ring the writer diverts its samples to staging and
    moves them over on its next successful turn; while the writer holds it the
    display skips one read.

    Threading: push on the audio thread, readAveraged on the message thread;
    neither allocates nor locks. Everything is sized at construction.
*/
struct SingleFifo
{
    static constexpr int bufferSize = 96000;
    static constexpr int stagingSize = 48000;

    /** Writes one envelope sample, or stages it while the display holds the
        ring. [audio thread; no allocation, never waits] */
    void push (float value) noexcept;

    /** Fills numPoints display points, point 0 ending at the read position
        and later points lying further back, each the sum of its samples
        divided by bufferSize / numPoints; then moves the read position on by
        readStep. Leaves everything as it is when the writer holds the ring.
        When nothing was written since the last read of as many points and
        the ring holds one value throughout, every read gives what that read
        gave: the points are left as they are and only the read position moves.
        [message thread; no allocation, never waits] */
    void readAveraged (float* points, int numPoints) noexcept;

    //==============================================================================
    // Writer's side; buffer is written only through push.
    int writeIndex = 0;
    int stagingCount = 0;

    std::vector<float> buffer = std::vector<float> ((std::size_t) bufferSize, 1.0f);
    std::vector<float> staging = std::vector<float> ((std::size_t) stagingSize, 1.0f);
    bool stagingPending = false;

    // Reader's side.
    int readPosition = 0;
    int readStep = 1000;

    /** Held by whichever side is touching buffer. */
    std::atomic<bool> busy { false };

private:
    bool tryTake() noexcept;
    void release() noexcept;
    void write (float value) noexcept;
    bool holdsOneValueSinceLastRead (int numPoints) noexcept;

    // Counts the writes into buffer; touched only while holding busy.
    unsigned int writes = 0;

    // What the reader knew after its last read.
    unsigned int writesAtLastRead = 0;
    int pointsAtLastRead = -1;
    bool lastReadSawOneValue = false;
};
