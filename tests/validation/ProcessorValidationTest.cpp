// A validating host's checks, run on the whole processor: every rate, both
// layouts, awkward and varying block lengths, hostile inputs, automation in
// small pieces, and the real-time rules throughout.

#include "RealtimeGuard.h"
#include "TestSignals.h"
#include "validation/TestPlayHead.h"
#include "validation/ValidationRig.h"

#include <gtest/gtest.h>

namespace
{
/** Block length 0 stands for a run of varying lengths up to varyingMaximum. */
struct ValidationCase { double rate; int channels; int blockSize; };

// The length a varying case is prepared for and the cap its schedule passes on.
constexpr int varyingMaximum = 512;
constexpr int signalLength = 8192;
constexpr int automationLength = 4096;
// Each host block is cut into pieces of this length, with parameter changes between them.
constexpr int automationPiece = 32;

/** Peak allowed under random automation: full-scale input through every
    gain at its top (+12 dB in, +12 dB out, +15 dB peak, the texture layer)
    stays below this (+40 dB), while a runaway filter or feedback goes far above. */
constexpr float automationPeakBound = 100.0f;

// Five rates, two layouts and six block settings give 60 cases; block size 0 selects the varying
// schedule.
std::vector<ValidationCase> allCases()
{
    std::vector<ValidationCase> cases;
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int channels : { 1, 2 })
            for (int blockSize : { 1, 17, 64, 512, 4096, 0 })
                cases.push_back ({ rate, channels, blockSize });
    return cases;
}

// For example 22050 Hz mono with 17-sample blocks is named r22050_mono_bs17, and 44100 Hz stereo
// varying is r44100_stereo_varying.
std::string caseName (const ::testing::TestParamInfo<ValidationCase>& info)
{
    const auto& c = info.param;
    return "r" + std::to_string ((int) c.rate) + (c.channels == 1 ? "_mono" : "_stereo")
           + (c.blockSize == 0 ? std::string ("_varying") : "_bs" + std::to_string (c.blockSize));
}

class ProcessorValidation : public ::testing::TestWithParam<ValidationCase>
{
protected:
    void SetUp() override
    {
        // Prepared at the largest block the case will send, so no block exceeds the prepared size.
        processor = test::preparedProcessor (GetParam().rate, preparedSize(), GetParam().channels);
        playHead.setSampleRate (GetParam().rate);
        processor->setPlayHead (&playHead);
        test::switchEveryUnitOn (*processor);
    }

    void TearDown() override { processor->setPlayHead (nullptr); }

    // Varying cases prepare for 512, the largest block their schedule may give; the others prepare
    // for their fixed length.
    int preparedSize() const { return GetParam().blockSize == 0 ? varyingMaximum : GetParam().blockSize; }

    std::vector<int> schedule (int total, juce::int64 seed) const
    {
        return test::blockLengths (total, preparedSize(), GetParam().blockSize == 0, seed);
    }

    /** Runs one host block in place, counting what the audio thread did. */
    void processPiece (juce::AudioBuffer<float>& buffer, int start, int length)
    {
        // The piece points into buffer's own channels from start, so processing writes the output
        // back in place with no copy.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        {
            // The guard covers processBlock alone, so only the audio thread's work is counted.
            test::RealtimeGuard guard;
            processor->processBlock (piece, midi);
            allocations += guard.allocations();
            locks += guard.locks();
        }
        // Moving the play head by the piece's length keeps the next block's position in step with
        // the audio processed.
        playHead.advance (length);
    }

    void expectRealtimeSafe() const
    {
        if (! test::RealtimeGuard::isActive())
            return; // the sanitizers own malloc in their builds
        EXPECT_EQ (allocations, 0u) << "heap allocations on the audio thread";
        EXPECT_EQ (locks, 0u) << "mutex locks on the audio thread";
    }

    test::TestPlayHead playHead;
    std::unique_ptr<VentriskAudioProcessor> processor;
    juce::MidiBuffer midi;
    // Totals over a whole test, so a single allocation or lock in any block fails it.
    std::size_t allocations = 0, locks = 0;
};
} // namespace

TEST_P (ProcessorValidation, EveryOutputSampleIsFiniteWithEveryUnitOn)
{
    for (auto kind : test::allSignalKinds)
    {
        SCOPED_TRACE (test::signalName (kind));
        auto buffer = test::validationSignal (kind, signalLength, GetParam().channels, GetParam().rate);
        // An untouched copy of the input, since buffer is overwritten in place.
        const auto input = buffer;

        int start = 0;
        for (auto length : schedule (signalLength, 21))
        {
            processPiece (buffer, start, length);
            start += length;
        }

        const auto bad = test::firstBadSample (buffer);
        // The sample value is printed from channel 0, and only when an index was found.
        EXPECT_EQ (bad, -1) << "value " << (bad >= 0 ? buffer.getReadPointer (0)[bad] : 0.0f);

        if (kind == test::SignalKind::noise)
        {
            // Guards against a set-up that leaves the chain passing audio through.
            auto difference = buffer;
            // Subtracting the input leaves what the chain changed; a peak above 0.05 shows it did
            // more than pass audio through.
            for (int channel = 0; channel < difference.getNumChannels(); ++channel)
                difference.addFrom (channel, 0, input, channel, 0, signalLength, -1.0f);
            EXPECT_GT (test::peakMagnitude (difference), 0.05f);
        }
    }

    expectRealtimeSafe();
}

TEST_P (ProcessorValidation, AutomationInSmallPiecesStaysFiniteAndBounded)
{
    // Each case gets its own repeatable automation: blocks of 17 at 44100 Hz stereo give 17 * 7919
    // + 44100 + 2 = 178725.
    juce::Random random (GetParam().blockSize * 7919 + (int) GetParam().rate + GetParam().channels);

    for (auto kind : { test::SignalKind::noise, test::SignalKind::square })
    {
        SCOPED_TRACE (test::signalName (kind));
        auto buffer = test::validationSignal (kind, automationLength, GetParam().channels, GetParam().rate);

        int start = 0;
        for (auto length : schedule (automationLength, 22))
        {
            // The host cuts each block where its automation changes.
            for (int offset = 0; offset < length; offset += automationPiece)
            {
                // Zero to three random parameter moves before each piece.
                for (int change = random.nextInt (4); --change >= 0;)
                    test::moveRandomParameter (*processor, random);

                // The last piece of a block is shorter: a 100-sample block runs as 32, 32, 32 and
                // 4; a 17-sample block as one piece of 17.
                processPiece (buffer, start + offset, juce::jmin (automationPiece, length - offset));
            }
            start += length;
        }

        EXPECT_EQ (test::firstBadSample (buffer), -1);
        EXPECT_LE (test::peakMagnitude (buffer), automationPeakBound);
    }

    expectRealtimeSafe();
}

INSTANTIATE_TEST_SUITE_P (AllRatesLayoutsAndBlocks, ProcessorValidation, ::testing::ValuesIn (allCases()), caseName);

//==============================================================================
TEST (ProcessorPreparation, ChangingRateWithoutReleaseAndPreparingTwiceKeepEveryUnitWorking)
{
    struct Step { double rate; int blockSize; };
    // Rates jump up and down between steps, and two settings appear twice in a row, so preparing
    // again with the same settings is covered too.
    constexpr Step steps[] { { 44100.0, 512 }, { 192000.0, 4096 }, { 192000.0, 4096 }, { 22050.0, 17 },
                             { 96000.0, 64 }, { 96000.0, 64 }, { 48000.0, 1 } };

    for (int channels : { 1, 2 })
    {
        // The loop's first step prepares again with these same settings, so it also prepares
        // twice.
        auto processor = test::preparedProcessor (steps[0].rate, steps[0].blockSize, channels);
        test::TestPlayHead playHead (120.0, steps[0].rate);
        processor->setPlayHead (&playHead);
        test::switchEveryUnitOn (*processor);
        juce::MidiBuffer midi;

        for (const auto& [rate, blockSize] : steps)
        {
            SCOPED_TRACE (std::to_string (channels) + " channels, " + std::to_string ((int) rate) + " Hz, block "
                          + std::to_string (blockSize));
            // No releaseResources in between, as some hosts do.
            processor->setRateAndBufferSizeDetails (rate, blockSize);
            processor->prepareToPlay (rate, blockSize);
            playHead.setSampleRate (rate);

            auto buffer = test::sine (440.0, 0.5f, 4096, channels, rate);
            std::size_t allocations = 0, locks = 0;
            // When 4096 is not a multiple of the block, the last block is shorter: 17-sample
            // blocks give 240 full blocks and one of 16.
            for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
            {
                const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
                juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), channels, start, length);
                // A fresh guard for each block, its counts summed over the step.
                test::RealtimeGuard guard;
                processor->processBlock (piece, midi);
                allocations += guard.allocations();
                locks += guard.locks();
                playHead.advance (length);
            }

            EXPECT_EQ (test::firstBadSample (buffer), -1);
            // A 0.5 sine must still come out with RMS above 0.01, showing the chain keeps passing
            // signal after the new preparation.
            EXPECT_GT (test::rms (buffer, 0, 2048), 0.01f) << "the signal still comes through";
            if (test::RealtimeGuard::isActive())
            {
                EXPECT_EQ (allocations, 0u);
                EXPECT_EQ (locks, 0u);
            }
        }

        // playHead was declared after processor and is destroyed first, so the processor is
        // detached from it before that.
        processor->setPlayHead (nullptr);
    }
}
