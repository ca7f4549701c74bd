/*
 * Checks the bit crusher unit and its SampleReducer. The static helpers quantise, quantiserStep
 * and reducedRate are checked against worked values. SampleReducer is driven one sample at a time,
 * and its held output is split by runsOf into runs of equal values. The whole-unit tests build a
 * CrusherRig, which writes settings into its own parameter tree before the crusher is prepared.
 * They then run noise or sines through it in blocks and compare levels or exact samples.
 */
#include "JuceAssertionLog.h"
#include "ParameterTreeRig.h"
#include "TestSignals.h"

#include "dsp/BitCrusher.h"
#include "dsp/SampleReducer.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
namespace CrusherIds = Config::BitCrusher;
namespace ShaperIds = Config::WaveShaper;

struct CrusherRig
{
    // Settings are written before the crusher is prepared or sees a block; with none given, the
    // tree keeps its own defaults.
    explicit CrusherRig (const std::vector<test::Setting>& settings = {})
    {
        for (const auto& [id, value] : settings)
            tree.set (id, value);
    }

    // Defaults are test::sampleRate, test::blockSize and stereo; the mono case passes 1 channel.
    void prepare (double rate = test::sampleRate, int maximumBlock = test::blockSize, int channels = 2)
    {
        test::ParameterTreeRig::prepare (crusher, rate, maximumBlock, channels);
    }

    test::ParameterTreeRig tree;
    // Declared after tree, so the tree and its apvts exist when the crusher is built on them.
    Processor::BitCrusher crusher { tree.apvts };
};

/** Lengths of the runs of equal output, and the sample each run started at. */
struct Run
{
    int start, length;
};

// Splits output into maximal runs of equal consecutive values; for example 1,1,2,2,2,3 gives
// {0,2}, {2,3}, {5,1}, and an empty input gives no runs.
std::vector<Run> runsOf (const std::vector<float>& output)
{
    std::vector<Run> runs;
    for (int i = 0; i < (int) output.size(); ++i)
    {
        // The empty check comes first, so output[i - 1] is only read once i is at least 1.
        if (runs.empty() || output[(size_t) i] != output[(size_t) i - 1])
            runs.push_back ({ i, 0 });
        ++runs.back().length;
    }
    return runs;
}
} // namespace

//==============================================================================
TEST (BitCrusher, QuantiserTruncatesTowardsZeroToWholeSteps)
{
    struct Case { float bits, input, expected; };
    // The expected values fit a step of 2^-(bits-3), for example 18 bits gives 2^-15. Negative
    // inputs truncate towards zero, so -0.7 becomes -0.5, not -1.
    constexpr Case cases[] {
        { 4.0f, 0.7f, 0.5f },                    // step 1 / 2^1 = 0.5
        { 4.0f, -0.7f, -0.5f },
        { 4.0f, 0.49f, 0.0f },                   // below one step: silence
        { 5.0f, 0.3f, 0.25f },                   // step 0.25
        { 6.0f, -0.99f, -0.875f },               // step 0.125: -7 steps
        { 18.0f, 2.0e-5f, 0.0f },                // step 1 / 32768 = 3.05e-5
        { 18.0f, 0.1f, 3276.0f / 32768.0f },     // floor (0.1 x 32768) = 3276 steps
        { 24.0f, 0.1f, 209715.0f / 2097152.0f }, // step 1 / 2^21: floor (0.1 x 2^21) = 209715 steps
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bits) + " bits, input " + juce::String (c.input));
        // The step is computed from the bit count first; quantise itself takes the step, not the
        // bits.
        EXPECT_FLOAT_EQ (Processor::BitCrusher::quantise (c.input, Processor::BitCrusher::quantiserStep (c.bits)), c.expected);
    }
}

TEST (BitCrusher, ReducedRateRunsFromTheMinimumToTheStreamRate)
{
    struct Case { double sampleRate; float amount; int expected; };
    // The expected values fit 2000 + amount x (rate - 2000), rounded: 48000 at 0.5 gives 25000.
    // Amount 0 gives 2000 even when the stream rate is only 1000.
    constexpr Case cases[] {
        { 48000.0, 1.0f, 48000 }, { 48000.0, 0.0f, 2000 }, { 48000.0, 0.5f, 25000 },
        { 44100.0, 0.25f, 12525 },   // 42100 / 4 + 2000
        { 44101.0, 0.5f, 23050 },    // 23050.5: a tie goes to the even neighbour
        { 1000.0, 0.0f, 2000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz at " + juce::String (c.amount));
        EXPECT_EQ (Processor::BitCrusher::reducedRate (c.sampleRate, c.amount), c.expected);
    }
}

//==============================================================================
TEST (SampleReducer, HoldsEveryTakenSampleForOneReducedPeriodWithoutGaps)
{
    struct Case { double hostRate, targetRate; };
    // The targets include reducedRate results from above and non-integer periods such as 44100 /
    // 23050 ≈ 1.913 and 96000 / 7000 ≈ 13.71. They also include a 1 Hz target that holds each
    // sample for 22050 samples.
    constexpr Case cases[] { { 48000.0, 2000.0 }, { 48000.0, 25000.0 }, { 44100.0, 2000.0 },
                             { 44100.0, 23050.0 }, { 96000.0, 7000.0 }, { 22050.0, 1.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.hostRate) + " Hz held at " + juce::String (c.targetRate) + " Hz");
        SampleReducer reducer;
        reducer.prepare (c.hostRate);
        reducer.setTargetRate (c.targetRate);

        // Three seconds and a bit: the hold must stay continuous across each second's wrap.
        const auto length = 3 * (int) c.hostRate + 1000;
        std::vector<float> output;
        for (int i = 0; i < length; ++i)
            output.push_back (reducer.process ((float) (i + 1)));   // every input distinct

        // Because every input is distinct, each run marks exactly one taken sample and how long it
        // was held.
        const auto runs = runsOf (output);
        // The period is in host samples; at 44100 over 2000 it is 22.05, so each run must last 22
        // or 23 samples.
        const auto period = c.hostRate / c.targetRate;
        auto runsInFirstSecond = 0;

        for (size_t r = 0; r + 1 < runs.size(); ++r)   // the last run is cut short by the end of the input
        {
            const auto& run = runs[r];
            // The held value equals the input at the run's first sample, so a sample is taken and
            // output in the same call, with no delay.
            ASSERT_EQ (output[(size_t) run.start], (float) (run.start + 1)) << "a run holds the sample it started on";
            ASSERT_TRUE (run.length == (int) std::floor (period) || run.length == (int) std::ceil (period))
                << "run of " << run.length << " samples at sample " << run.start;
            // Counting runs that start in the first host second checks the average rate: a 2000 Hz
            // target must give exactly 2000 holds. At 1 Hz only the run at sample 0 counts.
            runsInFirstSecond += run.start < (int) c.hostRate ? 1 : 0;
        }

        EXPECT_EQ (runsInFirstSecond, (int) c.targetRate);
    }
}

TEST (SampleReducer, PassesEverySampleAtTheStreamRate)
{
    SampleReducer reducer;
    reducer.prepare (48000.0);
    // With the target equal to the host rate the period is one sample, so each output must equal
    // its own input exactly.
    reducer.setTargetRate (48000.0);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (reducer.process ((float) i * 0.01f), (float) i * 0.01f);
}

//==============================================================================
TEST (BitCrusher, BypassAndDryMixAreExactlyTransparent)
{
    struct Case { const char* name; std::vector<test::Setting> settings; };
    // Both cases also set harsh crushing (bitRate 4, waveShaperDryWet 20), so an exact match comes
    // from the bypass or the zero mix, not from mild settings.
    const Case cases[] {
        { "bypassed", { { CrusherIds::bypass.id, 1.0f }, { CrusherIds::dryWet.id, 1.0f }, { CrusherIds::bitRate.id, 4.0f },
                        { ShaperIds::waveShaperDryWet.id, 20.0f } } },
        { "mix 0", { { CrusherIds::dryWet.id, 0.0f }, { CrusherIds::bitRate.id, 4.0f }, { CrusherIds::sampleRate.id, 0.0f },
                     { ShaperIds::waveShaperDryWet.id, 20.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CrusherRig rig (c.settings);
        rig.prepare();

        auto settle = test::noise (24000, 2, 0.5f, 7);   // past every ramp: 0.1 s gains, 0.05 s mixers
        test::ParameterTreeRig::run (rig.crusher, settle, test::blockSize);

        // After settling, fresh noise with another seed is run; only this stretch must match
        // exactly.
        const auto input = test::noise (9600, 2, 0.5f, 8);
        auto output = input;
        test::ParameterTreeRig::run (rig.crusher, output, test::blockSize);

        // The tolerance is 0: the output must be bit-exact, not merely close.
        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }
}

TEST (BitCrusher, CrushedBandLeavesOnlyWhatTheSettingsLetThrough)
{
    // With the band 20 Hz to 20 kHz, what the crossover passes outside the band is
    // bandSumGain (..., 0); the crushed middle band may add at most allowedBandGain to it.
    struct Case { const char* name; std::vector<test::Setting> settings; int channels; double frequency; float amplitude; double allowedBandGain; };
    const Case cases[] {
        // At 4 bits (step 0.5) a tone below one step is silenced in the band.
        { "4 bits", { { CrusherIds::bitRate.id, 4.0f }, { CrusherIds::sampleRate.id, 1.0f } }, 2, 1000.0, 0.4f, 2.0e-3 },
        // Held at 2000 Hz (at most 2 x sinc (2.5) = 0.25) and smoothed at 333 Hz (0.066): 5 kHz keeps under 0.017.
        { "rate 2000 Hz", { { CrusherIds::sampleRate.id, 0.0f }, { CrusherIds::bitRate.id, 24.0f } }, 2, 5000.0, 0.5f, 0.025 },
        { "rate 2000 Hz, mono", { { CrusherIds::sampleRate.id, 0.0f }, { CrusherIds::bitRate.id, 24.0f } }, 1, 5000.0, 0.5f, 0.025 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CrusherRig rig (c.settings);
        // dryWet is written after the case settings, so it overrides any value they held.
        rig.tree.set (CrusherIds::dryWet.id, 1.0f);
        rig.prepare (test::sampleRate, test::blockSize, c.channels);

        constexpr int settle = 24000, window = 48000;
        auto buffer = test::sine (c.frequency, c.amplitude, settle + window, c.channels);
        test::ParameterTreeRig::run (rig.crusher, buffer, test::blockSize);

        // This uses the cuts' defaultValue, so a case must leave crusherLC and crusherHC at their
        // defaults for the expectation to hold.
        const auto outsideBand = test::bandSumGain (CrusherIds::crusherLC.defaultValue, CrusherIds::crusherHC.defaultValue, c.frequency, 0.0,
                                                    test::sampleRate);

        // Every channel is checked, so the mono case also covers a crusher prepared with one
        // channel.
        for (int channel = 0; channel < c.channels; ++channel)
        {
            const auto gain = test::amplitudeAt (buffer, channel, settle, window, c.frequency, test::sampleRate) / c.amplitude;
            EXPECT_NEAR (gain, outsideBand, c.allowedBandGain) << "channel " << channel;
        }
    }
}

TEST (BitCrusher, StaysFiniteAtLowSampleRatesWithTheDefaultHighCut)
{
    for (double rate : { 22050.0, 32000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        // Both cuts at 20000 Hz lie above half of 22050 and of 32000 Hz, and the shaper is also
        // engaged.
        CrusherRig rig ({ { CrusherIds::dryWet.id, 1.0f }, { CrusherIds::crusherHC.id, 20000.0f }, { CrusherIds::crusherLC.id, 20000.0f },
                          { ShaperIds::waveShaperDryWet.id, 5.0f } });
        rig.prepare (rate);

        const auto input = test::noise ((int) rate * 2, 2, 0.5f, 9);
        auto output = input;
        test::ParameterTreeRig::run (rig.crusher, output, test::blockSize);

        ASSERT_TRUE (test::isFinite (output));
        // The bound is 4 times the input rms, looser than the 1.5 used for BandFilter alone.
        EXPECT_LT (test::rms (output, 0), 4.0f * test::rms (input, 0));
    }
}

TEST (BitCrusher, BlockLongerThanPreparedIsProcessedInPreparedPieces)
{
    // A longer block is a caller's mistake, which the unit still survives.
    const JuceAssertionLog::ScopedExpectedAssertion expected ("PreparedBlock.h");

    const std::vector<test::Setting> settings { { CrusherIds::dryWet.id, 1.0f }, { CrusherIds::bitRate.id, 6.0f }, { CrusherIds::sampleRate.id, 0.3f },
                                                { ShaperIds::waveShaperDryWet.id, 3.0f } };
    CrusherRig whole (settings), pieces (settings);
    whole.prepare();
    pieces.prepare();

    const auto input = test::noise (4 * test::blockSize + 100, 2, 0.5f, 12);
    auto wholeOutput = input, piecesOutput = input;
    // One rig gets the whole over-long buffer in one call, the other gets blockSize pieces; they
    // must agree to the last bit.
    test::ParameterTreeRig::run (whole.crusher, wholeOutput, wholeOutput.getNumSamples());
    test::ParameterTreeRig::run (pieces.crusher, piecesOutput, test::blockSize);

    EXPECT_EQ (test::maxAbsDifference (wholeOutput, piecesOutput), 0.0f);
    // This rules out both rigs passing the input unchanged, which would make the equality above
    // trivial.
    EXPECT_GT (test::maxAbsDifference (wholeOutput, input), 0.01f);
}
