/*
 * Tests SingleFifo's handoff between a writer and a display reader that share one ring through the
 * atomic busy flag. push writes at writeIndex and wraps. While busy is set, push stages values and
 * flushes them in order on the next push after busy clears. readAveraged averages the ring
 * backwards from readPosition into points, then advances readPosition by readStep; it skips the
 * work when busy is set or a uniform ring has not changed.
 */
#include "dsp/SingleFifo.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST (SingleFifo, PushWritesInOrderAndWrapsAtTheRingEnd)
{
    SingleFifo fifo;
    // Ten pushes past the ring's length overwrite slots 0 to 9 with bufferSize to bufferSize + 9,
    // so writeIndex ends at 10 and slot 10 keeps the first pass.
    for (int i = 0; i < SingleFifo::bufferSize + 10; ++i)
        fifo.push ((float) i);

    EXPECT_EQ (fifo.writeIndex, 10);
    EXPECT_EQ (fifo.buffer[0], (float) SingleFifo::bufferSize);
    EXPECT_EQ (fifo.buffer[9], (float) (SingleFifo::bufferSize + 9));
    EXPECT_EQ (fifo.buffer[10], 10.0f);
    EXPECT_EQ (fifo.buffer[(size_t) SingleFifo::bufferSize - 1], (float) (SingleFifo::bufferSize - 1));
}

TEST (SingleFifo, SamplesPushedWhileTheDisplayHoldsTheRingArriveLaterInOrder)
{
    struct Case { int heldPushes; int expectedKept; };
    // With 48003 held pushes, only the values 48000, 48001 and 48002 reach the ring.
    constexpr Case cases[] { { 5, 5 }, { 47999, 47999 }, { 48003, 3 } };   // past 48000 the older staged samples are lost

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.heldPushes) + " samples pushed while held");
        SingleFifo fifo;
        fifo.push (-1.0f);

        // While busy is set from outside, push must neither write the ring nor clear the flag.
        fifo.busy.store (true);   // the display is reading
        for (int i = 0; i < c.heldPushes; ++i)
            fifo.push ((float) i);
        EXPECT_EQ (fifo.writeIndex, 1) << "the ring is not touched while held";
        EXPECT_TRUE (fifo.busy.load()) << "the writer never releases what it did not take";

        fifo.busy.store (false);
        fifo.push (1000000.0f);

        // Staged values land after the -1 in slot 0, then the new push. For 5 held pushes
        // writeIndex is 1 + 5 + 1 = 7.
        ASSERT_EQ (fifo.writeIndex, 1 + c.expectedKept + 1);
        const auto firstKept = c.heldPushes - c.expectedKept;
        for (int i = 0; i < c.expectedKept; ++i)
            ASSERT_EQ (fifo.buffer[(size_t) (1 + i)], (float) (firstKept + i));
        EXPECT_EQ (fifo.buffer[(size_t) (1 + c.expectedKept)], 1000000.0f);
        EXPECT_FALSE (fifo.busy.load());
    }
}

TEST (SingleFifo, ReadAveragedSumsBackwardsFromTheReadPositionOverTheExactWidth)
{
    struct Case { int numPoints; int readPosition; };
    constexpr Case cases[] { { 320, 0 }, { 320, 50000 }, { 7, 95999 }, { 1, 123 }, { 1000, 999 } };

    SingleFifo fifo;
    for (int i = 0; i < SingleFifo::bufferSize; ++i)
        fifo.buffer[(size_t) i] = (float) (i % 17) * 0.01f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numPoints) + " points from " + juce::String (c.readPosition));
        fifo.readPosition = c.readPosition;
        std::vector<float> points ((size_t) c.numPoints, -1.0f);
        fifo.readAveraged (points.data(), c.numPoints);

        const auto width = (double) SingleFifo::bufferSize / c.numPoints;
        // Each point sums floor(width) samples but divides by the fractional width, so the 7-point
        // case keeps that fraction in the divisor.
        const auto perPoint = (int) width;

        for (int j = 0; j < c.numPoints; ++j)
        {
            double sum = 0.0;
            for (int k = 0; k < perPoint; ++k)
            {
                // Adding bufferSize before the second modulo wraps negative positions: from
                // readPosition 0, k = 1 gives bufferSize - 1, the ring's last slot.
                const auto index = ((c.readPosition - j * perPoint - k) % SingleFifo::bufferSize + SingleFifo::bufferSize) % SingleFifo::bufferSize;
                sum += (double) ((index % 17) * 0.01f);
            }
            ASSERT_NEAR (points[(size_t) j], sum / width, 1.0e-3) << "point " << j;
        }

        // Every read advances readPosition by 1000 whatever the point count, wrapping at the
        // ring's end.
        EXPECT_EQ (fifo.readPosition, (c.readPosition + 1000) % SingleFifo::bufferSize);
    }
}

TEST (SingleFifo, ReadAveragedEdges)
{
    SingleFifo fifo;

    // 97000 points exceed the ring, so each point sums zero samples and reads 0 rather than the
    // sentinel.
    std::vector<float> many (97000, -1.0f);   // fewer than one sample per point
    fifo.readAveraged (many.data(), (int) many.size());
    EXPECT_EQ (*std::max_element (many.begin(), many.end()), 0.0f);
    EXPECT_EQ (*std::min_element (many.begin(), many.end()), 0.0f);
    EXPECT_EQ (fifo.readPosition, 1000);

    fifo.readAveraged (nullptr, 0);   // nothing wanted: still scrolls on
    EXPECT_EQ (fifo.readPosition, 2000);

    std::vector<float> points (320, -1.0f);
    // With busy set the read returns at once: the sentinel stays and readPosition does not move,
    // unlike the empty read above.
    fifo.busy.store (true);   // the writer holds the ring: skip this tick
    fifo.readAveraged (points.data(), 320);
    EXPECT_EQ (points[0], -1.0f);
    EXPECT_EQ (fifo.readPosition, 2000);
    EXPECT_TRUE (fifo.busy.load());

    fifo.busy.store (false);
    fifo.readAveraged (points.data(), 320);   // a fresh ring holds 1.0 everywhere
    EXPECT_FLOAT_EQ (points[0], 1.0f);
    EXPECT_FLOAT_EQ (points[319], 1.0f);
    EXPECT_FALSE (fifo.busy.load());
}

TEST (SingleFifo, AStillUniformRingIsNotReadAgainButAChangedOrVariedOneIs)
{
    SingleFifo fifo;
    std::vector<float> points (320, -1.0f);
    // Returns whether a read left the points untouched, and checks that readPosition advanced by
    // readStep either way.
    const auto readLeavesSentinel = [&]
    {
        std::fill (points.begin(), points.end(), -1.0f);
        const auto position = fifo.readPosition;
        fifo.readAveraged (points.data(), (int) points.size());
        EXPECT_EQ (fifo.readPosition, (position + fifo.readStep) % SingleFifo::bufferSize) << "scrolls on either way";
        return points[0] == -1.0f;
    };

    EXPECT_FALSE (readLeavesSentinel()) << "the first read fills the points";
    EXPECT_FLOAT_EQ (points[0], 1.0f);
    EXPECT_TRUE (readLeavesSentinel()) << "nothing written, one value throughout: the last points still hold";
    EXPECT_TRUE (readLeavesSentinel());

    // One push breaks the uniform ring, so the next read fills the points again.
    fifo.push (0.25f);
    EXPECT_FALSE (readLeavesSentinel()) << "a write is read";

    // The ring now holds two values: with nothing new, every read still
    // scrolls through it, as the display always did.
    EXPECT_FALSE (readLeavesSentinel());
    EXPECT_FALSE (readLeavesSentinel());
}
