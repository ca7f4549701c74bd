/*
 * Checks the Processor::Chorus unit, whose settings this file reaches through ReverbIds. ReverbRig
 * gives each case its own parameter tree, a Chorus on it, and a BandFilter on the same cut
 * parameters whose band callback clears the band. wetBand runs one copy of the input through each
 * and subtracts the filter's output from the unit's. prepare must run before settleOnSilence or
 * wetBand, and both members carry state from one block to the next. The tests cover pre-delay
 * shift, width 0, exact transparency when bypassed or at mix 0, bounded output at unusual rates
 * and block lengths, and reset.
 */
#include "ParameterTreeRig.h"
#include "TestSignals.h"

#include "dsp/BandFilter.h"
#include "dsp/ChorusProcessor.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
namespace ReverbIds = Config::Chorus;

/** The unit on its own parameter tree, with a band split of its own cuts whose
    middle band is silenced: what the unit passes outside the band. Subtracting
    that from the unit's output at full mix leaves the reverberated band alone. */
struct ReverbRig
{
    // Settings go into the tree before prepare, so the unit and the filter start from them.
    explicit ReverbRig (const std::vector<test::Setting>& settings = {})
    {
        for (const auto& [id, value] : settings)
            tree.set (id, value);

        // The context replaces in place, so clearing the output block zeroes the band within the
        // buffer the filter is processing.
        outsideBand.bandCallback = [] (const juce::dsp::ProcessContextReplacing<float>& band) { band.getOutputBlock().clear(); };
    }

    void prepare (double rate = test::sampleRate, int maximumBlock = test::blockSize, int channels = 2)
    {
        // Both are prepared with the same rate, maximum block and channel count, so their outputs
        // line up sample for sample in wetBand.
        test::ParameterTreeRig::prepare (chorus, rate, maximumBlock, channels);
        test::ParameterTreeRig::prepare (outsideBand, rate, maximumBlock, channels);
    }

    /** Runs silence long enough for every ramp to settle: mixer, reverb and pre-delay glide. */
    void settleOnSilence (double rate = test::sampleRate, int channels = 2)
    {
        // One second of silence, since the length in samples is the rate itself. Only the unit
        // runs here; the filter stays as prepare left it.
        juce::AudioBuffer<float> silence (channels, (int) rate);
        silence.clear();
        test::ParameterTreeRig::run (chorus, silence, test::blockSize);
    }

    /** The reverberated band of the input: the unit's output minus what passes outside the band. */
    juce::AudioBuffer<float> wetBand (const juce::AudioBuffer<float>& input)
    {
        // Each member gets its own copy of the same input, so neither one's output feeds the
        // other.
        auto output = input, outside = input;
        test::ParameterTreeRig::run (chorus, output, test::blockSize);
        test::ParameterTreeRig::run (outsideBand, outside, test::blockSize);

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            output.addFrom (channel, 0, outside, channel, 0, output.getNumSamples(), -1.0f);

        return output;
    }

    test::ParameterTreeRig tree;
    Processor::Chorus chorus { tree.apvts };
    // Declared after tree, so the parameters it reads already exist when it is built.
    BandFilter outsideBand { tree.floatParameter (ReverbIds::chorusLC.id), tree.floatParameter (ReverbIds::chorusHC.id) };
};

// A unit impulse at sample 0 of every channel, with zeros everywhere else.
juce::AudioBuffer<float> impulse (int numSamples, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    for (int channel = 0; channel < numChannels; ++channel)
        buffer.setSample (channel, 0, 1.0f);
    return buffer;
}

// Returns the index of the first sample that is not exactly zero, or -1 for an all-zero channel;
// the comparison is exact, so even tiny residues count.
int firstNonZero (const juce::AudioBuffer<float>& buffer, int channel)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (channel, i) != 0.0f)
            return i;
    return -1;
}

// Mix 1 with cuts at 20 Hz and 20 kHz; tests copy this list and append their own setting.
const std::vector<test::Setting> fullBandFullMix { { ReverbIds::mix.id, 1.0f }, { ReverbIds::chorusLC.id, 20.0f }, { ReverbIds::chorusHC.id, 20000.0f } };
} // namespace

//==============================================================================
TEST (Chorus, PreDelayShiftsTheReverberatedBandBySettingSamples)
{
    struct Case { double sampleRate; float preDelay; };
    constexpr Case cases[] { { 48000.0, 1.0f }, { 48000.0, 540.0f }, { 48000.0, 1000.0f }, { 44100.0, 540.0f }, { 96000.0, 250.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, pre-delay " + juce::String (c.preDelay));
        // The expected shift is the setting truncated to whole samples: 540 gives 540 samples at
        // 48000, 44100 and 96000 Hz alike.
        const auto shift = (int) c.preDelay;

        auto settings = fullBandFullMix;
        ReverbRig undelayed (settings);
        settings.push_back ({ ReverbIds::rate.id, c.preDelay });
        ReverbRig delayed (settings);
        // Only this write separates the two rigs: undelayed gets ReverbIds::rate at 0, and delayed
        // gets the case's value.
        undelayed.tree.set (ReverbIds::rate.id, 0.0f);

        for (auto* rig : { &undelayed, &delayed })
        {
            // Both rigs are prepared and settled in the same way, so their only difference is the
            // setting.
            rig->prepare (c.sampleRate);
            rig->settleOnSilence (c.sampleRate);
        }

        const auto input = impulse (16384);
        const auto reference = undelayed.wetBand (input);
        const auto shifted = delayed.wetBand (input);

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto arrival = firstNonZero (reference, channel);
            // A result greater than 0 also rules out -1, an answer that is all zeros.
            ASSERT_GT (arrival, 0) << "the reverb answers the impulse";
            EXPECT_EQ (firstNonZero (shifted, channel), arrival + shift) << "channel " << channel;

            // The whole answer moves, not just its start.
            auto largest = 0.0f, error = 0.0f;
            // Starting at shift keeps i - shift non-negative; the comparison covers the rest of
            // the 16384 samples.
            for (int i = shift; i < input.getNumSamples(); ++i)
            {
                largest = std::max (largest, std::abs (reference.getSample (channel, i - shift)));
                error = std::max (error, std::abs (shifted.getSample (channel, i) - reference.getSample (channel, i - shift)));
            }
            // This floor keeps two silent answers from passing the near-zero error check.
            EXPECT_GT (largest, 1.0e-3f);
            EXPECT_LT (error, 1.0e-6f) << "channel " << channel;
        }
    }
}

TEST (Chorus, ReverbWidthZeroGivesIdenticalChannels)
{
    struct Case { float width; bool identical; };
    // Widths 1 and 0.5 must differ between channels by more than 0.01; only width 0 must match.
    constexpr Case cases[] { { 0.0f, true }, { 1.0f, false }, { 0.5f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("width " + juce::String (c.width));
        auto settings = fullBandFullMix;
        settings.push_back ({ ReverbIds::width.id, c.width });
        ReverbRig rig (settings);
        rig.prepare();
        rig.settleOnSilence();

        // Different channels in: what lies outside the band differs, the reverb's answer must not.
        const auto wet = rig.wetBand (test::noise (48000, 2, 0.5f, 21));
        auto largest = 0.0f, difference = 0.0f;
        for (int i = 0; i < wet.getNumSamples(); ++i)
        {
            largest = std::max (largest, std::abs (wet.getSample (0, i)));
            difference = std::max (difference, std::abs (wet.getSample (0, i) - wet.getSample (1, i)));
        }

        // The answer must be audible before its channel difference can show anything.
        ASSERT_GT (largest, 0.01f);
        if (c.identical)
            EXPECT_LT (difference, 1.0e-6f);
        else
            EXPECT_GT (difference, 0.01f);
    }

    // Identical channels in: the whole output is identical, sample for sample.
    auto settings = fullBandFullMix;
    settings.push_back ({ ReverbIds::width.id, 0.0f });
    ReverbRig rig (settings);
    rig.prepare();

    auto buffer = test::noise (48000, 1, 0.5f, 22);
    // setSize with true keeps channel 0's noise while adding a second channel, which the next call
    // fills with a copy.
    buffer.setSize (2, buffer.getNumSamples(), true);
    buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
    // There is no settling and no subtraction here: the whole output, outside band included, must
    // match exactly between the channels.
    test::ParameterTreeRig::run (rig.chorus, buffer, test::blockSize);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "sample " << i;
}

TEST (Chorus, BypassAndMixZeroAreExactlyTransparentOnceSettled)
{
    struct Case { const char* name; std::vector<test::Setting> settings; int channels; };
    // The defaults case has no settings, so it checks that the tree's own defaults are exactly
    // transparent after settling.
    const Case cases[] {
        { "bypassed", { { ReverbIds::bypass.id, 1.0f }, { ReverbIds::mix.id, 1.0f }, { ReverbIds::chorusLC.id, 300.0f } }, 2 },
        { "mix 0", { { ReverbIds::mix.id, 0.0f }, { ReverbIds::depth.id, 1.0f }, { ReverbIds::chorusLC.id, 300.0f }, { ReverbIds::chorusHC.id, 5000.0f } }, 2 },
        { "mix 0, mono", { { ReverbIds::mix.id, 0.0f }, { ReverbIds::chorusLC.id, 1000.0f }, { ReverbIds::chorusHC.id, 2000.0f } }, 1 },
        { "defaults", {}, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ReverbRig rig (c.settings);
        rig.prepare (test::sampleRate, test::blockSize, c.channels);

        auto settle = test::noise (24000, c.channels, 0.5f, 23);   // past the mixer's 50 ms ramp
        test::ParameterTreeRig::run (rig.chorus, settle, test::blockSize);

        const auto input = test::noise (9600, c.channels, 0.5f, 24);
        auto output = input;
        test::ParameterTreeRig::run (rig.chorus, output, test::blockSize);

        // The tolerance is 0: the output must be bit-exact.
        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }
}

TEST (Chorus, MixingInTheReverbChangesTheBlock)
{
    // The check above must not pass because the unit does nothing at all.
    ReverbRig rig ({ { ReverbIds::mix.id, 0.5f } });
    rig.prepare();

    const auto input = test::noise (24000, 2, 0.5f, 25);
    auto output = input;
    test::ParameterTreeRig::run (rig.chorus, output, test::blockSize);

    // 0.05 is far above any rounding, so a unit that passes its input unchanged fails here.
    EXPECT_GT (test::maxAbsDifference (output, input), 0.05f);
}

TEST (Chorus, StaysFiniteAndBoundedAtUnusualRatesAndBlocks)
{
    struct Case { double sampleRate; int blockLength; int channels; };
    // At 8000 Hz a 20 kHz cut lies far above half the rate. Lengths 1 and 67 give odd block sizes,
    // and the 44100 Hz case runs mono.
    constexpr Case cases[] { { 22050.0, 512, 2 }, { 32000.0, 512, 2 }, { 192000.0, 512, 2 }, { 8000.0, 64, 2 },
                             { 48000.0, 1, 2 }, { 44100.0, 67, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, blocks of " + juce::String (c.blockLength) + ", "
                      + juce::String (c.channels) + " channel(s)");

        // Longest room, no damping, the default 20 kHz high cut above half of the lower rates.
        ReverbRig rig ({ { ReverbIds::mix.id, 1.0f }, { ReverbIds::depth.id, 1.0f }, { ReverbIds::minDelay.id, 0.0f },
                         { ReverbIds::chorusLC.id, 20.0f }, { ReverbIds::chorusHC.id, 20000.0f }, { ReverbIds::rate.id, 1000.0f } });
        // Each case is prepared and run at its own block length, so no block exceeds the prepared
        // maximum.
        rig.prepare (c.sampleRate, c.blockLength, c.channels);

        const auto input = test::noise ((int) c.sampleRate * 2, c.channels, 0.5f, 26);
        auto output = input;
        test::ParameterTreeRig::run (rig.chorus, output, c.blockLength);

        ASSERT_TRUE (test::isFinite (output));
        // The bound is 4 times the input rms, the same bound the bit crusher uses at low rates.
        EXPECT_LT (test::rms (output, 0), 4.0f * test::rms (input, 0));
    }
}

TEST (Chorus, ResetLeavesNothingBehind)
{
    // After a discarded block the processor resets the chain: silence must then stay silent.
    ReverbRig rig ({ { ReverbIds::mix.id, 1.0f }, { ReverbIds::depth.id, 1.0f }, { ReverbIds::rate.id, 1000.0f } });
    rig.prepare();

    // Full-scale noise, amplitude 1, fills whatever the unit holds before reset.
    auto loud = test::noise (4800, 2, 1.0f, 27);
    test::ParameterTreeRig::run (rig.chorus, loud, test::blockSize);
    // reset is called between blocks without a new prepare; the silence that follows must come out
    // silent.
    rig.chorus.reset();

    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    test::ParameterTreeRig::run (rig.chorus, silence, test::blockSize);

    // getMagnitude gives the peak absolute value, so exactly 0 means every sample is zero.
    EXPECT_EQ (silence.getMagnitude (0, silence.getNumSamples()), 0.0f);
}

