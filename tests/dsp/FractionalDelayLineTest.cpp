/*
 * Checks FractionalDelayLine sample for sample against JUCE's dsp::DelayLine, then checks how it
 * treats delays longer than its capacity and what reset does. The helper feeds the same noise
 * through a JUCE line, one push and one pop per sample, and counts the outputs that differ.
 * FractionalDelayLine is run in place on copies of the input, one channel at a time.
 */
#include "TestSignals.h"

#include "dsp/FractionalDelayLine.h"

#include <gtest/gtest.h>

namespace
{
constexpr int longestDelay = 1000;

// Compares floats exactly, so even a rounding difference counts as one mismatch.
template <typename Interpolation>
int mismatchesAgainstJuce (const juce::AudioBuffer<float>& input, const std::vector<float>& delays,
                           const std::vector<std::vector<float>>& outputs)
{
    juce::dsp::DelayLine<float, Interpolation> line (longestDelay);
    // The spec's two channels must cover every channel of the input.
    line.prepare ({ 48000.0, 64, 2 });
    int mismatches = 0;

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            line.pushSample (channel, input.getSample (channel, i));
            // Each pop uses that sample's own delay, the same values handed to
            // FractionalDelayLine.
            mismatches += line.popSample (channel, delays[(size_t) i]) != outputs[(size_t) channel][(size_t) i] ? 1 : 0;
        }

    return mismatches;
}
} // namespace

TEST (FractionalDelayLine, GivesJucesDelayLineSamplesBitForBit)
{
    // JUCE's line is the reference: the same arithmetic, on a ring read by mask.
    // (Within three samples of its end JUCE's Lagrange read wraps round, so the
    // delays stay below that.)
    constexpr int numSamples = 4000;
    const auto input = test::noise (numSamples, 2, 0.8f, 5);

    juce::Random random (17);
    std::vector<float> delays ((size_t) numSamples);
    for (auto& d : delays)
        d = random.nextBool() ? (float) random.nextInt (longestDelay - 3) : random.nextFloat() * (float) (longestDelay - 3);
    // Pinning the first delays to 0, 0.5 and 1 ensures whole and half-sample reads are tested
    // whatever the random draws give.
    delays[0] = 0.0f;
    delays[1] = 0.5f;
    delays[2] = 1.0f;

    // processLinear takes one delay for the whole block, so the linear case uses 537.25
    // throughout.
    const std::vector<float> fixedDelay ((size_t) numSamples, 537.25f);

    FractionalDelayLine linear, lagrange;
    linear.prepare (2, longestDelay);
    lagrange.prepare (2, longestDelay);
    std::vector<std::vector<float>> linearOut, lagrangeOut;

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* x = input.getReadPointer (channel);
        // The outputs start as copies of the input because both process calls write over their
        // buffer.
        linearOut.emplace_back (x, x + numSamples);
        lagrangeOut.emplace_back (x, x + numSamples);
        linear.processLinear (channel, linearOut.back().data(), fixedDelay[0], numSamples);
        lagrange.processLagrange (channel, lagrangeOut.back().data(), delays.data(), numSamples);
    }

    EXPECT_EQ (mismatchesAgainstJuce<juce::dsp::DelayLineInterpolationTypes::Linear> (input, fixedDelay, linearOut), 0);
    EXPECT_EQ (mismatchesAgainstJuce<juce::dsp::DelayLineInterpolationTypes::Lagrange3rd> (input, delays, lagrangeOut), 0);
}

TEST (FractionalDelayLine, HoldsLongerDelaysAtItsEndAndResetClearsIt)
{
    FractionalDelayLine line;
    line.prepare (1, longestDelay);

    std::vector<float> impulse (2 * longestDelay, 0.0f);
    impulse[0] = 1.0f;
    // Every delay asks for five times the line's capacity.
    const std::vector<float> tooLong (impulse.size(), 5.0f * longestDelay);

    auto out = impulse;
    line.processLagrange (0, out.data(), tooLong.data(), (int) out.size());
    // The impulse comes out exactly longestDelay samples later, so overlong delays are held at the
    // longest the line allows.
    EXPECT_EQ (out[(size_t) longestDelay], 1.0f);
    EXPECT_EQ (std::count (out.begin(), out.end(), 0.0f), (long) out.size() - 1);

    // Half-way through the impulse's run: after reset nothing of it comes out.
    out = impulse;
    // Only half the block runs, so the impulse is still inside the line when reset is called.
    line.processLinear (0, out.data(), (float) longestDelay, longestDelay / 2);
    line.reset();
    std::vector<float> silence (impulse.size(), 0.0f);
    line.processLinear (0, silence.data(), (float) longestDelay, (int) silence.size());
    EXPECT_EQ (std::count (silence.begin(), silence.end(), 0.0f), (long) silence.size());
}
