#include "RealtimeGuard.h"
#include "TestSignals.h"
#include "validation/TestPlayHead.h"

#include "dsp/SamplePlayer.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
/** Every unit at work: mixes up, the pumper synced to a playing transport,
    and a sample in the sample player. */
struct EveryUnitActive
{
    explicit EveryUnitActive (int blockSize, int channels = 2)
        : processor (test::preparedProcessor (test::sampleRate, blockSize, channels))
    {
        for (auto [id, value] : { std::pair { Config::SamplePlayer::mix.id, 0.6f }, { Config::BitCrusher::dryWet.id, 0.7f },
                                  { Config::BitCrusher::bitRate.id, 10.0f }, { Config::Chorus::mix.id, 0.5f },
                                  { Config::Pumper::pumperMix.id, 0.8f }, { Config::Pumper::pumperDepth.id, 0.7f },
                                  { Config::Pumper::pumperSync.id, 1.0f }, { Config::Wow::wowMix.id, 0.8f },
                                  { Config::Wow::wowDepth.id, 0.6f }, { Config::Wow::flutterDepth.id, 0.9f },
                                  { Config::WaveShaper::waveShaperDryWet.id, 6.0f } })
            test::setParameter (*processor, id, value);

        processor->setPlayHead (&playHead);

        auto* player = dynamic_cast<Processor::SamplePlayer*> (
            processor->dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
        EXPECT_NE (player, nullptr);

        Processor::ReferenceCountedBuffer::Ptr sample (new Processor::ReferenceCountedBuffer (2, 24000, test::sampleRate));
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 24000; ++i)
                sample->audio.setSample (channel, i, 0.3f * std::sin (0.05f * (float) i));

        if (player != nullptr)
            player->handOver (sample);
    }

    ~EveryUnitActive() { processor->setPlayHead (nullptr); }

    void process (juce::AudioBuffer<float>& buffer)
    {
        processor->processBlock (buffer, midi);
        playHead.advance (buffer.getNumSamples());
    }

    std::unique_ptr<VentriskAudioProcessor> processor;
    test::TestPlayHead playHead;
    juce::MidiBuffer midi;
};
} // namespace

TEST (RealtimeSafety, GuardSeesAllocationsAndLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    // The guard itself must be able to fail.
    {
        test::RealtimeGuard guard;
        // Called through a volatile pointer so the compiler cannot elide the allocation.
        static void* (*volatile allocate) (std::size_t) = ::operator new;
        ::operator delete (allocate (16));
        std::mutex mutex;
        mutex.lock();
        mutex.unlock();
        EXPECT_GE (guard.allocations(), 1u);
        EXPECT_GE (guard.frees(), 1u);
        EXPECT_GE (guard.locks(), 1u);
    }

    // Over-aligned memory (SIMD buffers, alignas types) comes from allocators of its own.
    struct Case { const char* name; void* (*allocate)(); void (*release) (void*); };
    const auto releaseAligned = [] (void* p) { ::operator delete (p, std::align_val_t (64)); };
    const auto releaseFree = [] (void* p) { std::free (p); };
    for (const auto& c : { Case { "aligned new", [] { return ::operator new (64, std::align_val_t (64)); }, releaseAligned },
                           Case { "aligned_alloc", [] { return std::aligned_alloc (64, 64); }, releaseFree },
                           Case { "posix_memalign", [] { void* p = nullptr; return posix_memalign (&p, 64, 64) == 0 ? p : nullptr; }, releaseFree } })
    {
        SCOPED_TRACE (c.name);
        std::size_t allocations = 0, bytes = 0, frees = 0;
        {
            // Counted before any assertion, whose message would allocate too.
            test::RealtimeGuard guard;
            c.release (c.allocate());
            allocations = guard.allocations();
            bytes = guard.bytesAllocated();
            frees = guard.frees();
        }
        EXPECT_EQ (allocations, 1u);
        EXPECT_EQ (bytes, 64u);
        EXPECT_EQ (frees, 1u);
    }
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
            // Parameter changes come from the host between blocks, as automation does; the
            // switches now and then stay off long enough to be cleared when they come back.
            for (const auto* id : { "inputGain", "outputGain", "compressor", "peakFreq", "peakGain", "lowpassFrequency",
                                    "highpassFrequency", "outputDryWet", "eqBypass", "compBypass", "stereoBypass", "masterBypass" })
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

TEST (RealtimeSafety, EveryUnitAtWorkWithASampleAndAPlayingTransportNeitherAllocatesFreesNorLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    for (auto blockSize : { 512, 67, 1 })
    {
        SCOPED_TRACE ("block " + std::to_string (blockSize));
        EveryUnitActive rig (blockSize);
        const auto input = test::noise (blockSize, 2, 0.5f, 11);
        juce::AudioBuffer<float> buffer (2, blockSize);
        test::RealtimeCounts counts;

        // A second's worth of blocks: the sample is taken up, plays and its envelope moves.
        for (int block = 0; block < 48000 / blockSize + 1; ++block)
        {
            buffer.makeCopyOf (input, true);

            test::RealtimeGuard guard;
            rig.process (buffer);
            counts.add (guard);
        }

        EXPECT_TRUE (counts.none()) << counts.describe();
        EXPECT_TRUE (test::isFinite (buffer));
    }
}

TEST (RealtimeSafety, RecoveringFromAnOverflowingBlockNeitherAllocatesFreesNorLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    constexpr int blockSize = 512;
    EveryUnitActive rig (blockSize);

    auto buffer = test::noise (blockSize, 2, 0.5f, 3);
    for (int block = 0; block < 20; ++block)
        rig.process (buffer);

    // Finite but huge: the chain overflows, and the processor clears its units' lines and filters.
    auto huge = test::constant (3.0e38f, blockSize);
    test::RealtimeCounts counts;
    {
        test::RealtimeGuard guard;
        rig.process (huge);
        counts.add (guard);
    }

    EXPECT_TRUE (counts.none()) << counts.describe();
    EXPECT_EQ (huge.getMagnitude (0, blockSize), 0.0f) << "the overflowing block is replaced by silence";
}

TEST (RealtimeSafety, PreparingAnInstanceTakesUnderTwoMegabytes)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    // Every delay line holds only what its parameters can reach, so twenty
    // instances in a project do not hold half a gigabyte of unreachable delay.
    for (double rate : { 48000.0, 192000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        VentriskAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (rate, 512);

        test::RealtimeGuard guard;
        processor.prepareToPlay (rate, 512);
        const auto bytes = guard.bytesAllocated();

        RecordProperty ("bytesAllocatedByPrepare" + std::to_string ((int) rate), (int) bytes);
        EXPECT_LT (bytes, 2u << 20);
    }
}
