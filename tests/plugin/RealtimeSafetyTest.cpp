#include "RealtimeGuard.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

TEST (RealtimeSafety, GuardSeesAllocationsAndLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    // The guard itself must be able to fail.
    test::RealtimeGuard guard;
    // Called through a volatile pointer so the compiler cannot elide the allocation.
    static void* (*volatile allocate) (std::size_t) = ::operator new;
    ::operator delete (allocate (16));
    std::mutex mutex;
    mutex.lock();
    mutex.unlock();
    EXPECT_GE (guard.allocations(), 1u);
    EXPECT_GE (guard.locks(), 1u);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    struct Case { int channels; int blockSize; };
    for (auto [channels, blockSize] : { Case { 2, 512 }, Case { 1, 64 }, Case { 2, 1 } })
    {
        SCOPED_TRACE (std::to_string (channels) + " channels, block " + std::to_string (blockSize));
        auto processor = test::preparedProcessor (test::sampleRate, blockSize, channels);

        auto input = test::noise (blockSize, channels, 0.5f, 5);
        juce::AudioBuffer<float> buffer (channels, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (9);
        std::size_t allocations = 0, locks = 0;

        for (int block = 0; block < 200; ++block)
        {
            // Parameter changes come from the host between blocks, as automation does.
            for (const auto* id : { "inputGain", "outputGain", "compressor", "peakFreq", "peakGain", "lowpassFrequency",
                                    "highpassFrequency", "outputDryWet", "eqBypass", "compBypass" })
                processor->apvts.getParameter (id)->setValueNotifyingHost (random.nextFloat());

            buffer.makeCopyOf (input, true);

            test::RealtimeGuard guard;
            processor->processBlock (buffer, midi);
            allocations += guard.allocations();
            locks += guard.locks();
        }

        EXPECT_EQ (allocations, 0u);
        EXPECT_EQ (locks, 0u);
    }
}
