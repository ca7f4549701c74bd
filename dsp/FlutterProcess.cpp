#include "dsp/FlutterProcess.h"

#include <cmath>

namespace
{
constexpr float twoPi = 2.0f * 3.1415927f;
constexpr float depthFloor = 0.001f;

void wrapBelowTwoPi (float& phase) noexcept
{
    if (! std::isfinite (phase))
        phase = 0.0f;

    while (phase >= twoPi)
        phase -= twoPi;
}
} // namespace

float FlutterProcess::frequency (float flutterRate) noexcept
{
    return 0.1f * std::pow (1000.0f, flutterRate);
}

float FlutterProcess::depthTarget (float flutterDepth) noexcept
{
    return std::max (std::sqrt (81.0f / 625.0f * flutterDepth * flutterDepth * flutterDepth), depthFloor);
}

void FlutterProcess::prepare (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    for (auto* phases : { phase1, phase2, phase3 })
        phases[0] = phases[1] = 0.0f;

    for (auto& d : depth)
    {
        d.reset ((int) std::floor (sampleRate * 0.05f));
        d.setCurrentAndTargetValue (depthFloor);
    }

    amplitude1 = -230000.0f / sampleRate;
    amplitude2 = -80000.0f / sampleRate;
    amplitude3 = -99000.0f / sampleRate;
    offset = 350000.0f / sampleRate;
}

void FlutterProcess::prepareBlock (float flutterDepth, float flutterRate) noexcept
{
    for (auto& d : depth)
        d.setTargetValue (depthTarget (flutterDepth));

    const auto f = frequency (flutterRate);
    increment1 = twoPi * f / sampleRate;
    increment2 = 2.0f * twoPi * f / sampleRate;
    increment3 = 3.0f * twoPi * f / sampleRate;
}

void FlutterProcess::process (int channel, float* delayMs, int numSamples) noexcept
{
    jassert (channel >= 0 && channel < 2);
    auto& p1 = phase1[channel];
    auto& p2 = phase2[channel];
    auto& p3 = phase3[channel];
    auto& smoothedDepth = depth[channel];

    for (int i = 0; i < numSamples; ++i)
    {
        p1 += increment1;
        p2 += increment2;
        p3 += increment3;
        const auto b = smoothedDepth.getNextValue();

        delayMs[i] += b * (amplitude1 * std::cos (p1)
                           + amplitude2 * std::cos (p2 + 10.210176f)
                           + amplitude3 * std::cos (p3 - 0.31415927f));
    }

    wrapBelowTwoPi (p1);
    wrapBelowTwoPi (p2);
    wrapBelowTwoPi (p3);
}
