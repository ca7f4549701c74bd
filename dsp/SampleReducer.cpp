#include "dsp/SampleReducer.h"

#include <cmath>

void SampleReducer::prepare (double sampleRate) noexcept
{
    jassert (sampleRate > 0.0);
    hostRate = sampleRate;
    restart();
}

void SampleReducer::setTargetRate (double newTargetRate) noexcept
{
    if (newTargetRate == targetRate)
        return;

    targetRate = newTargetRate;
    restart();
}

void SampleReducer::restart() noexcept
{
    counter = 0;
    lastIndex = -1;
    heldSample = 0.0f;
}

float SampleReducer::process (float sample) noexcept
{
    if (targetRate == hostRate)
        return sample;

    // Index of the reduced-rate period this sample falls in, worked out in
    // double precision so that whole rates give exact period boundaries.
    const auto index = (juce::int64) std::floor ((double) counter * targetRate / hostRate);

    if (index != lastIndex)
    {
        heldSample = sample;
        lastIndex = index;
    }

    // The count restarts every second of host samples; that point is always
    // the start of a reduced period, so the next sample is taken there.
    if (++counter >= hostRate)
    {
        counter = 0;
        lastIndex = -1;
    }

    return heldSample;
}
