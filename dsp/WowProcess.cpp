#include "dsp/WowProcess.h"

#include <cmath>

namespace
{
constexpr float twoPi = 2.0f * 3.1415927f;
constexpr float depthFloor = 0.001f;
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
    return (std::pow (4.5f, wowRate) - 1.0f) * (1.0f + wowDrift * std::pow (r, 1.25f));
}

void WowProcess::prepare (float newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    phase[0] = phase[1] = 0.0f;

    for (auto& d : depth)
    {
        d.reset ((int) std::floor (sampleRate * 0.05f));
        d.setCurrentAndTargetValue (depthFloor);
    }

    amplitudeScale = 1000000.0f / sampleRate;

    drift.prepare (sampleRate, maximumBlockSize);
    driftCapacity = std::max (maximumBlockSize, 1);
    driftValues.calloc ((size_t) driftCapacity);
}

void WowProcess::prepareBlock (float wowDepth, float wowRate, float wowDrift, float wowVariance, int numSamples) noexcept
{
    for (auto& d : depth)
        d.setTargetValue (std::max (wowDepth * wowDepth * wowDepth, depthFloor));

    const auto r = driftRandom.nextFloat();   // one jitter draw per block
    phaseIncrement = twoPi * frequency (wowRate, wowDrift, r) / sampleRate;

    drift.prepareBlock (wowVariance, numSamples);
}

void WowProcess::process (int channel, float* delayMs, int numSamples) noexcept
{
    jassert (channel >= 0 && channel < 2);
    numSamples = std::min (numSamples, driftCapacity);

    auto* d = driftValues.get();
    drift.process (channel, d, numSamples);

    auto& p = phase[channel];
    auto& smoothedDepth = depth[channel];

    for (int i = 0; i < numSamples; ++i)
    {
        p += phaseIncrement;
        const auto A = smoothedDepth.getNextValue() * amplitudeScale;
        delayMs[i] = A + (d[i] + std::cos (p)) * A;
    }

    if (! std::isfinite (p))
        p = 0.0f;

    while (p >= twoPi)
        p -= twoPi;
}
