#include "dsp/SampleReducer.h"

#include <cmath>

void SampleReducer::prepare (double sampleRate) noexcept
{
    jassert (sampleRate > 0.0);
    hostRate = sampleRate;
    updateClock();
    restart();
}

void SampleReducer::setTargetRate (double newTargetRate) noexcept
{
    if (newTargetRate == targetRate)
        return;

    targetRate = newTargetRate;
    updateClock();
    restart();
}

void SampleReducer::updateClock() noexcept
{
    constexpr double largestWholeRate = 1.0e9;
    const auto isWhole = [] (double rate) { return rate >= 1.0 && rate <= largestWholeRate && rate == std::floor (rate); };

    wholeRates = isWhole (hostRate) && isWhole (targetRate);
    if (! wholeRates)
        return;

    wholeHostRate = (juce::int64) hostRate;
    wholeTargetRate = (juce::int64) targetRate;
    phaseStep = wholeTargetRate % wholeHostRate;
}

void SampleReducer::restart() noexcept
{
    counter = 0;
    lastIndex = -1;
    heldSample = 0.0f;
    phase = 0;
}

float SampleReducer::processByDivision (float sample) noexcept
{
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
