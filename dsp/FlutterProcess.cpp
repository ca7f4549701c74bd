/*
 * Fills a per-block buffer of flutter delay in milliseconds from three summed cosines, whose depth
 * glides multiplicatively towards its target, and adds that buffer to any channel's delay. prepare
 * scales the amplitudes and sizes the buffer. prepareBlock must run once per block before process,
 * which only reads what that block filled.
 */
#include "dsp/FlutterProcess.h"

#include "dsp/DspConstants.h"

#include <cmath>

namespace
{
using DspConstants::modulationDepthFloor;
using DspConstants::twoPi;

void wrapBelowTwoPi (float& phase) noexcept
{
    // An infinite phase would never drop below 2 pi in the loop below, so any non-finite phase
    // restarts at 0.
    if (! std::isfinite (phase))
        phase = 0.0f;

    while (phase >= twoPi<float>)
        phase -= twoPi<float>;
}
} // namespace

float FlutterProcess::frequency (float flutterRate) noexcept
{
    // A rate of 0 gives 0.1 Hz, 0.5 gives about 3.16 Hz, and 1 gives 100 Hz.
    return 0.1f * std::pow (1000.0f, flutterRate);
}

float FlutterProcess::depthTarget (float flutterDepth) noexcept
{
    // sqrt (81/625 d^3) is 0.36 d^1.5, so a depth of 1 gives 0.36. The floor keeps the
    // multiplicative ramp away from zero.
    return std::max (std::sqrt (81.0f / 625.0f * flutterDepth * flutterDepth * flutterDepth), modulationDepthFloor);
}

void FlutterProcess::prepare (float newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    phase1 = phase2 = phase3 = 0.0f;

    // At 44.1 kHz the ramp takes 2205 steps.
    depth.reset ((int) std::floor (sampleRate * 0.05f));
    depth.setCurrentAndTargetValue (modulationDepthFloor);

    amplitude1 = -230000.0f / sampleRate;
    amplitude2 = -80000.0f / sampleRate;
    amplitude3 = -99000.0f / sampleRate;
    offset = 350000.0f / sampleRate;

    capacity = std::max (maximumBlockSize, 1);
    blockLength = 0;
    flutterMs.calloc ((size_t) capacity);
}

void FlutterProcess::prepareBlock (float flutterDepth, float flutterRate, int numSamples) noexcept
{
    depth.setTargetValue (depthTarget (flutterDepth));

    const auto f = frequency (flutterRate);
    increment1 = twoPi<float> * f / sampleRate;
    increment2 = 2.0f * twoPi<float> * f / sampleRate;
    increment3 = 3.0f * twoPi<float> * f / sampleRate;

    // A block longer than the prepared size fills only capacity samples, and process adds no more
    // than that.
    blockLength = std::min (numSamples, capacity);
    auto* flutter = flutterMs.get();

    for (int i = 0; i < blockLength; ++i)
    {
        phase1 += increment1;
        phase2 += increment2;
        phase3 += increment3;
        const auto b = depth.getNextValue();

        flutter[i] = b * (amplitude1 * std::cos (phase1)
                          + amplitude2 * std::cos (phase2 + 10.210176f)
                          + amplitude3 * std::cos (phase3 - 0.31415927f));
    }

    wrapBelowTwoPi (phase1);
    wrapBelowTwoPi (phase2);
    wrapBelowTwoPi (phase3);
}

void FlutterProcess::process (int channel, float* delayMs, int numSamples) const noexcept
{
    juce::ignoreUnused (channel);
    jassert (numSamples <= blockLength);

    const auto* flutter = flutterMs.get();
    for (int i = 0; i < std::min (numSamples, blockLength); ++i)
        delayMs[i] += flutter[i];
}
