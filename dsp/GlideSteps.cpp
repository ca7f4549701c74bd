/*
 * Keeps the count of samples to the next glide step across blocks; stepIsDue refills it at zero,
 * and takePiece counts pieces off it.
 */
#include "dsp/GlideSteps.h"

#include <juce_core/juce_core.h>

// Lengths below 1 become 1, so each step spans at least one sample.
GlideSteps::GlideSteps (int stepLength) noexcept
    : samplesPerStep (juce::jmax (1, stepLength))
{
    jassert (samplesPerStep > 0);
}

bool GlideSteps::stepIsDue() noexcept
{
    if (samplesToNextStep > 0)
        return false;

    samplesToNextStep = samplesPerStep;
    return true;
}

int GlideSteps::takePiece (int remaining) noexcept
{
    const auto length = juce::jmin (samplesToNextStep, remaining);
    samplesToNextStep -= length;
    return length;
}
