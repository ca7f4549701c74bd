/*
 * Works out the wow delay in milliseconds, sample by sample. prepareBlock runs once per block: it
 * sets the depth target, draws one rate jitter and advances the shared phase and depth, storing
 * the amplitude and the cosine for each sample. process then runs once per channel, takes that
 * channel's drift from the OH process and combines the three. prepare must come first, and process
 * reads only the samples that the latest prepareBlock filled.
 */
#include "dsp/WowProcess.h"

#include "dsp/DspConstants.h"

#include <cmath>

namespace
{
using DspConstants::modulationDepthFloor;
using DspConstants::twoPi;
}

WowProcess::WowProcess()
{
    driftRandom.setSeedRandomly();
}

void WowProcess::setSeed (juce::int64 seed) noexcept
{
    // Two generators from one seed: offset the drift's so the two sequences differ.
    driftRandom.setSeed (seed);
    drift.setSeed (seed ^ 0x5eed5eed5eedLL);
}

float WowProcess::frequency (float wowRate, float wowDrift, float r) noexcept
{
    // The base rate runs from 0 Hz (rate 0) to 3.5 Hz (rate 1, since 4.5 - 1 = 3.5). Drift scales
    // that up by as much as r^1.25, so drift 1 with r = 1 gives 7 Hz. A rate of 0 stays 0 Hz
    // whatever the drift.
    return (std::pow (4.5f, wowRate) - 1.0f) * (1.0f + wowDrift * std::pow (r, 1.25f));
}

void WowProcess::prepare (float newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    phase = 0.0f;

    // At 48 kHz this gives 2400 samples for both depth smoothers.
    const auto rampLength = (int) std::floor (sampleRate * 0.05f);
    depthRampIn.reset (rampLength);
    depthRampIn.setCurrentAndTargetValue (modulationDepthFloor);
    depth.reset (rampLength);
    depth.setCurrentAndTargetValue (modulationDepthFloor);
    rampingIn = true;

    // A depth of 1 gives 1e6 / 48000 = 20.83 ms at 48 kHz, which is 1000 samples at every rate.
    amplitudeScale = 1000000.0f / sampleRate;

    drift.prepare (sampleRate, maximumBlockSize);
    // The floor of 1 keeps the calloc size above zero. With blockLength at 0, a process call
    // before any prepareBlock writes nothing.
    capacity = std::max (maximumBlockSize, 1);
    blockLength = 0;

    for (auto* values : { &amplitudes, &cosines, &driftValues })
        values->calloc ((size_t) capacity);
}

void WowProcess::prepareBlock (float wowDepth, float wowRate, float wowDrift, float wowVariance, int numSamples) noexcept
{
    // Cubing the depth spreads the low end: depth 0.5 targets 0.125. The floor keeps the
    // multiplicative ramp-in above zero, where it cannot reach.
    const auto target = std::max (wowDepth * wowDepth * wowDepth, modulationDepthFloor);
    if (rampingIn)
        depthRampIn.setTargetValue (target);
    else
        depth.setTargetValue (target);

    const auto r = driftRandom.nextFloat();   // one jitter draw per block
    phaseIncrement = twoPi<float> * frequency (wowRate, wowDrift, r) / sampleRate;

    drift.prepareBlock (wowVariance, numSamples);

    // A block longer than the buffers is cut to capacity, and process clamps to the same length.
    blockLength = std::min (numSamples, capacity);
    auto* A = amplitudes.get();
    auto* c = cosines.get();

    for (int i = 0; i < blockLength; ++i)
    {
        phase += phaseIncrement;
        A[i] = nextDepth() * amplitudeScale;
        c[i] = std::cos (phase);
    }

    // A non-finite phase would poison every later cosine, and an infinite one would never leave
    // the wrapping loop below.
    if (! std::isfinite (phase))
        phase = 0.0f;

    // Wrapping once per block keeps the float phase small enough to stay precise.
    while (phase >= twoPi<float>)
        phase -= twoPi<float>;
}

float WowProcess::nextDepth() noexcept
{
    if (! rampingIn)
        return depth.getNextValue();

    const auto value = depthRampIn.getNextValue();
    // When the multiplicative ramp-in ends, the linear smoother takes over at the same value, so
    // later depth changes glide without a jump.
    if (! depthRampIn.isSmoothing())
    {
        rampingIn = false;
        depth.setCurrentAndTargetValue (value);
    }
    return value;
}

void WowProcess::process (int channel, float* delayMs, int numSamples) noexcept
{
    jassert (channel >= 0 && channel < 2);
    jassert (numSamples <= blockLength);
    numSamples = std::min (numSamples, blockLength);

    auto* d = driftValues.get();
    drift.process (channel, d, numSamples);

    const auto* A = amplitudes.get();
    const auto* c = cosines.get();

    // This is A x (1 + cos + drift): it peaks near 2A plus the drift and dips to about the drift's
    // share when the cosine is -1.
    for (int i = 0; i < numSamples; ++i)
        delayMs[i] = A[i] + (d[i] + c[i]) * A[i];
}
