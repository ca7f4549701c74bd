#include "ParameterTreeRig.h"
#include "TestSignals.h"

#include "dsp/StereoExpander.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
namespace StereoIds = Config::Stereo;

struct ExpanderRig
{
    ExpanderRig (float width, float crossover)
    {
        tree.set (StereoIds::stereoExpanderWidth.id, width);
        tree.set (StereoIds::stereoExpanderCO.id, crossover);
    }

    void prepare (double rate = test::sampleRate, int maximumBlock = test::blockSize, int channels = 2)
    {
        test::ParameterTreeRig::prepare (expander, rate, maximumBlock, channels);
    }

    test::ParameterTreeRig tree;
    Processor::StereoExpander expander { tree.apvts };
};

/** Gain of the side signal (L - R) at a frequency, from the first-order bilinear
    split at the crossover (kept below 0.45 fs): with s = j tan (pi f / fs) and
    t = tan (pi fc / fs), 2 min (p, 0.5) t / (s + t) + 2 p s / (s + t), where
    p = (width - 1) / 2.6 limited to 0..1. */
double expectedSideGain (double width, double crossover, double frequency, double sampleRate)
{
    using namespace std::complex_literals;
    const auto p = juce::jlimit (0.0, 1.0, (width - 1.0) / 2.6);
    const auto fc = std::min (crossover, 0.45 * sampleRate);
    const auto t = std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
    const std::complex<double> s = 1i * std::tan (juce::MathConstants<double>::pi * frequency / sampleRate);

    return std::abs (2.0 * std::min (p, 0.5) * t / (s + t) + 2.0 * p * s / (s + t));
}

/** A pure side signal: left s, right -s. */
juce::AudioBuffer<float> sideSine (double frequency, float amplitude, int numSamples, double rate)
{
    auto buffer = test::sine (frequency, amplitude, numSamples, 2, rate);
    buffer.applyGain (1, 0, numSamples, -1.0f);
    return buffer;
}

/** (L - R) / 2 of a stereo buffer, in channel 0 of a one-channel buffer. */
juce::AudioBuffer<float> sideOf (const juce::AudioBuffer<float>& stereo)
{
    juce::AudioBuffer<float> side (1, stereo.getNumSamples());
    for (int i = 0; i < stereo.getNumSamples(); ++i)
        side.setSample (0, i, 0.5f * (stereo.getSample (0, i) - stereo.getSample (1, i)));
    return side;
}

juce::AudioBuffer<float> midOf (const juce::AudioBuffer<float>& stereo)
{
    juce::AudioBuffer<float> mid (1, stereo.getNumSamples());
    for (int i = 0; i < stereo.getNumSamples(); ++i)
        mid.setSample (0, i, 0.5f * (stereo.getSample (0, i) + stereo.getSample (1, i)));
    return mid;
}
} // namespace

//==============================================================================
TEST (StereoExpander, SideGainFollowsTheWidthBelowAndAboveTheCrossover)
{
    struct Case { float width, crossover; double sampleRate, frequency; bool crossoverSetWhilePlaying; };
    constexpr Case cases[] {
        // Below the crossover the side is only ever narrowed; above it, widened from 2.3 up.
        { 1.0f, 2000.0f, 48000.0, 200.0, false },   { 1.0f, 2000.0f, 48000.0, 12000.0, false },   // mono
        { 1.65f, 2000.0f, 48000.0, 200.0, false },  { 1.65f, 2000.0f, 48000.0, 12000.0, false },  // p = 0.25
        { 2.3f, 2000.0f, 48000.0, 200.0, false },   { 2.3f, 2000.0f, 48000.0, 12000.0, false },   // unchanged
        { 3.0f, 2000.0f, 48000.0, 200.0, false },   { 3.0f, 2000.0f, 48000.0, 12000.0, false },   // 1.538 above
        { 5.0f, 2000.0f, 48000.0, 200.0, false },   { 5.0f, 2000.0f, 48000.0, 12000.0, false },   // doubled above
        { 5.0f, 2000.0f, 48000.0, 2000.0, false },                                                 // at the crossover
        { 3.0f, 8000.0f, 44100.0, 3000.0, false },  { 3.0f, 8000.0f, 44100.0, 16000.0, false },
        { 4.0f, 100.0f, 96000.0, 1000.0, false },
        { 5.0f, 8000.0f, 8000.0, 3000.0, false },   // crossover kept below half the rate: designed at 3600 Hz
        { 5.0f, 500.0f, 48000.0, 5000.0, true },    // a crossover moved after preparation is followed
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("width " + juce::String (c.width) + ", crossover " + juce::String (c.crossover) + " Hz at "
                      + juce::String (c.sampleRate) + " Hz, side at " + juce::String (c.frequency) + " Hz");

        ExpanderRig rig (c.width, c.crossoverSetWhilePlaying ? 2000.0f : c.crossover);
        rig.prepare (c.sampleRate);
        if (c.crossoverSetWhilePlaying)
            rig.tree.set (StereoIds::stereoExpanderCO.id, c.crossover);

        // Half a second to settle, then one second: a whole number of cycles.
        const auto settle = (int) c.sampleRate / 2, window = (int) c.sampleRate;
        constexpr float amplitude = 0.25f;
        auto buffer = sideSine (c.frequency, amplitude, settle + window, c.sampleRate);
        test::ParameterTreeRig::run (rig.expander, buffer, test::blockSize);

        const auto side = test::amplitudeAt (sideOf (buffer), 0, settle, window, c.frequency, c.sampleRate) / amplitude;
        const auto expected = expectedSideGain (c.width, c.crossover, c.frequency, c.sampleRate);
        EXPECT_NEAR (side, expected, 1.0e-3 * std::max (1.0, expected));
        EXPECT_LT (test::rms (midOf (buffer), 0), 1.0e-6f) << "a pure side signal gains no mid";
    }
}

TEST (StereoExpander, KeepsTheMidSignalAtEveryWidth)
{
    for (float width : { 1.0f, 2.3f, 3.0f, 5.0f })
    {
        SCOPED_TRACE ("width " + juce::String (width));
        ExpanderRig rig (width, 1200.0f);
        rig.prepare();

        const auto input = test::noise (24000, 2, 0.5f, 41);
        auto output = input;
        test::ParameterTreeRig::run (rig.expander, output, test::blockSize);

        EXPECT_LT (test::maxAbsDifference (midOf (output), midOf (input)), 1.0e-6f);
        if (width != 2.3f)
        {
            EXPECT_GT (test::maxAbsDifference (sideOf (output), sideOf (input)), 0.01f) << "the side does change";
        }
    }
}

TEST (StereoExpander, LeavesIdenticalChannelsAndMonoBlocksUnchanged)
{
    struct Case { const char* name; int preparedChannels, blockChannels; bool identicalChannels; float tolerance; };
    constexpr Case cases[] {
        { "identical channels", 2, 2, true, 1.0e-6f },   // only the split's rounding
        { "mono stream", 1, 1, false, 0.0f },
        { "mono block in a stereo stream", 2, 1, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ExpanderRig rig (5.0f, 2000.0f);
        rig.prepare (test::sampleRate, test::blockSize, c.preparedChannels);

        auto input = test::noise (24000, c.blockChannels, 0.5f, 42);
        if (c.identicalChannels)
            input.copyFrom (1, 0, input, 0, 0, input.getNumSamples());

        auto output = input;
        test::ParameterTreeRig::run (rig.expander, output, test::blockSize);

        EXPECT_LE (test::maxAbsDifference (output, input), c.tolerance);
    }
}

//==============================================================================
TEST (StereoExpander, RunsAtTheEndOfTheMasterSectionWhileSwitchedOn)
{
    // The expander is the last, linear stage: with the same input, the output
    // with it on differs from the output with it off by its own side gain alone.
    constexpr double midFrequency = 500.0, sideFrequency = 12000.0;
    constexpr int settle = 24000, window = 48000;

    auto input = test::sine (midFrequency, 0.05f, settle + window);
    const auto side = sideSine (sideFrequency, 0.05f, settle + window, test::sampleRate);
    for (int channel = 0; channel < 2; ++channel)
        input.addFrom (channel, 0, side, channel, 0, input.getNumSamples());

    auto render = [&input] (bool expanderOn)
    {
        auto processor = test::preparedProcessor();
        test::setParameter (*processor, StereoIds::bypass.id, expanderOn ? 1.0f : 0.0f);
        auto output = input;
        test::process (*processor, output);
        return output;
    };

    const auto on = render (true), off = render (false);
    const auto amplitude = [] (const juce::AudioBuffer<float>& stereo, bool sidePart, double frequency)
    {
        return test::amplitudeAt (sidePart ? sideOf (stereo) : midOf (stereo), 0, settle, window, frequency, test::sampleRate);
    };

    ASSERT_GT (amplitude (off, true, sideFrequency), 0.01);
    const auto expected = expectedSideGain (StereoIds::stereoExpanderWidth.defaultValue, StereoIds::stereoExpanderCO.defaultValue,
                                            sideFrequency, test::sampleRate);
    EXPECT_NEAR (amplitude (on, true, sideFrequency) / amplitude (off, true, sideFrequency), expected, 1.0e-3);
    EXPECT_NEAR (amplitude (on, false, midFrequency) / amplitude (off, false, midFrequency), 1.0, 1.0e-4);
}

TEST (StereoExpander, AWidthChangeGlidesAndThenMatchesTheNewWidthExactly)
{
    // A pure side signal at 440 Hz: width 1 silences it, width 5 lets it through.
    const auto length = (int) test::sampleRate / 2, change = 4800;
    auto render = [&] (float fromWidth, float toWidth)
    {
        ExpanderRig rig (fromWidth, 2000.0f);
        rig.prepare();
        auto buffer = sideSine (440.0, 0.5f, length, test::sampleRate);
        juce::AudioBuffer<float> before (buffer.getArrayOfWritePointers(), 2, 0, change);
        juce::AudioBuffer<float> after (buffer.getArrayOfWritePointers(), 2, change, length - change);
        test::ParameterTreeRig::run (rig.expander, before, test::blockSize);
        rig.tree.set (StereoIds::stereoExpanderWidth.id, toWidth);
        test::ParameterTreeRig::run (rig.expander, after, test::blockSize);
        return buffer;
    };

    const auto changed = render (1.0f, 5.0f);
    const auto wide = render (5.0f, 5.0f);

    // No step larger than the wide signal's own (0.5 x 2 pi 440 / 48000 x its gain, about 0.03 x 2).
    auto ownStep = 0.0f, largestStep = 0.0f;
    for (int i = change; i < length; ++i)
    {
        ownStep = std::max (ownStep, std::abs (wide.getSample (0, i) - wide.getSample (0, i - 1)));
        largestStep = std::max (largestStep, std::abs (changed.getSample (0, i) - changed.getSample (0, i - 1)));
    }
    EXPECT_LE (largestStep, 1.5f * ownStep);

    // Past the 20 ms glide the side gains are those of the new width, to the bit.
    const auto glided = change + (int) (0.02 * test::sampleRate);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = glided; i < length; ++i)
            ASSERT_EQ (changed.getSample (channel, i), wide.getSample (channel, i)) << channel << ":" << i;
}
