/*
 * Checks BandFilter through a parameter tree rig. Each test writes the low and high cut
 * parameters, prepares the filter at a sample rate and maximum block length, runs buffers through
 * it in blocks and measures the result. A BandRig owns the tree and the filter, and its
 * constructor installs a band callback that scales the band by a fixed gain, so the output is the
 * filter's split with that band weighted. The tests compare measured tone gain against
 * test::bandSumGain, check stability at low sample rates and check realtime behaviour when the
 * block length changes. They also check that an over-long block is processed in prepared pieces.
 */
#include "JuceAssertionLog.h"
#include "ParameterTreeRig.h"
#include "RealtimeGuard.h"
#include "TestSignals.h"

#include "dsp/BandFilter.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
// These are references into the Config descriptors, so the tree and the filter both look up the
// same parameter ids.
const auto& lowCutId = Config::BitCrusher::crusherLC.id;
const auto& highCutId = Config::BitCrusher::crusherHC.id;

struct BandRig
{
    // bandGain is captured by value, so the callback holds no reference back into the rig; the
    // default of 1 multiplies the band by one.
    explicit BandRig (float lowCut, float highCut, float bandGain = 1.0f)
    {
        tree.set (lowCutId, lowCut);
        tree.set (highCutId, highCut);
        filter.bandCallback = [bandGain] (const juce::dsp::ProcessContextReplacing<float>& band)
        { band.getOutputBlock().multiplyBy (bandGain); };
    }

    test::ParameterTreeRig tree;
    // Declared after tree, so members initialise in that order and the tree's parameters exist
    // when the filter is handed them.
    BandFilter filter { tree.floatParameter (lowCutId), tree.floatParameter (highCutId) };
};

} // namespace

TEST (BandFilter, BandSumFollowsTheFiltersTransferFunction)
{
    struct Case { float lowCut, highCut; double frequency; };
    constexpr Case cases[] {
        { 1000.0f, 2000.0f, 1414.0f },  // the deepest point of the dip with a silent callback: about 0.335
        { 1000.0f, 2000.0f, 100.0f },
        { 1000.0f, 2000.0f, 9000.0f },
        { 1265.0f, 20000.0f, 5000.0f },
        { 20.0f, 20000.0f, 1066.0f },
        { 2000.0f, 500.0f, 1000.0f },   // cuts in the wrong order are accepted as they are
    };
    // Each case runs with the band passed at 1, silenced at 0 and doubled at 2, giving 6 cases
    // times 3 gains, 18 runs in all.
    constexpr float bandGains[] { 1.0f, 0.0f, 2.0f };

    constexpr auto fs = test::sampleRate;
    constexpr int settle = 24000, window = 48000;   // whole cycles of every integer frequency in the window

    for (const auto& c : cases)
        for (auto k : bandGains)
        {
            SCOPED_TRACE (juce::String (c.lowCut) + " to " + juce::String (c.highCut) + " Hz at " + juce::String (c.frequency)
                          + " Hz, band gain " + juce::String (k));
            // A fresh rig for every run, so no filter state carries from one case or gain into the
            // next.
            BandRig rig (c.lowCut, c.highCut, k);
            test::ParameterTreeRig::prepare (rig.filter, fs, test::blockSize);

            // The 0.5 amplitude is the divisor below, which turns the measured amplitude into a
            // linear gain.
            auto buffer = test::sine (c.frequency, 0.5f, settle + window);
            test::ParameterTreeRig::run (rig.filter, buffer, test::blockSize);

            const auto gain = test::amplitudeAt (buffer, 0, settle, window, c.frequency, fs) / 0.5;
            // The tolerance is 2e-3 in linear gain, not in dB.
            EXPECT_NEAR (gain, test::bandSumGain (c.lowCut, c.highCut, c.frequency, k, fs), 2.0e-3);
        }
}

TEST (BandFilter, StaysFiniteWithCutsAboveHalfTheSampleRate)
{
    struct Case { double sampleRate; float lowCut, highCut; };
    // At 22050 and 32000 Hz a 20000 Hz cut lies above half the sample rate; the second case of
    // each pair puts both cuts there.
    constexpr Case cases[] { { 22050.0, 20.0f, 20000.0f }, { 22050.0, 20000.0f, 20000.0f },
                             { 32000.0, 20.0f, 20000.0f }, { 32000.0, 20000.0f, 20000.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, cuts " + juce::String (c.lowCut) + " and " + juce::String (c.highCut));
        BandRig rig (c.lowCut, c.highCut);
        test::ParameterTreeRig::prepare (rig.filter, c.sampleRate, test::blockSize);

        // Two seconds of two-channel noise; the unprocessed copy is kept for the level comparison.
        const auto input = test::noise ((int) c.sampleRate * 2, 2, 0.5f, 3);
        auto buffer = input;
        test::ParameterTreeRig::run (rig.filter, buffer, test::blockSize);

        // ASSERT rather than EXPECT, so a non-finite output ends the test before the rms
        // comparison.
        ASSERT_TRUE (test::isFinite (buffer));
        // The bands of stable filters sum to no more than about the input's level.
        EXPECT_LT (test::rms (buffer, 0), 1.5f * test::rms (input, 0));
    }
}

TEST (BandFilter, NeitherAllocatesNorLocksWhenTheBlockLengthChanges)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    BandRig rig (300.0f, 3000.0f, 0.5f);
    test::ParameterTreeRig::prepare (rig.filter, test::sampleRate, test::blockSize);

    auto buffer = test::noise (test::blockSize, 2, 0.5f, 4);
    std::size_t allocations = 0, locks = 0;

    // Every length must not exceed test::blockSize, the buffer's length, or the sub-block would
    // run past its end.
    for (int length : { 512, 1, 67, 300, 512, 2, 511 })
    {
        // Each pass gets a new low cut, for example 612 Hz for length 512 and 101 Hz for length 1.
        rig.tree.set (lowCutId, 100.0f + (float) length);   // cuts move between blocks, as automation does
        auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) length);

        // The guard is built after the parameter write and the sub-block setup, so only process is
        // counted.
        test::RealtimeGuard guard;
        rig.filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        allocations += guard.allocations();
        locks += guard.locks();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
}

TEST (BandFilter, BlockLongerThanPreparedIsProcessedInPreparedPieces)
{
    // A longer block is a caller's mistake, which the unit still survives.
    const JuceAssertionLog::ScopedExpectedAssertion expected ("PreparedBlock.h");

    // Four prepared blocks plus 100 samples, so the single-call run exceeds the prepared maximum
    // and the last prepared piece is partial.
    const auto input = test::noise (4 * test::blockSize + 100, 2, 0.5f, 6);

    BandRig whole (300.0f, 3000.0f, 0.25f), pieces (300.0f, 3000.0f, 0.25f);
    test::ParameterTreeRig::prepare (whole.filter, test::sampleRate, test::blockSize);
    test::ParameterTreeRig::prepare (pieces.filter, test::sampleRate, test::blockSize);

    auto wholeOutput = input, piecesOutput = input;
    // One rig gets the whole buffer in one call; the other gets blockSize pieces. Bit-equal
    // outputs show the longer call is split at the same boundaries.
    test::ParameterTreeRig::run (whole.filter, wholeOutput, wholeOutput.getNumSamples());
    test::ParameterTreeRig::run (pieces.filter, piecesOutput, test::blockSize);

    EXPECT_EQ (test::maxAbsDifference (wholeOutput, piecesOutput), 0.0f);
    EXPECT_GT (test::maxAbsDifference (wholeOutput, input), 0.01f);   // the band really was changed
}
