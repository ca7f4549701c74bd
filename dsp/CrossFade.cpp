/*
 * Counts a fade's length and blends, sample by sample, along the ramp that prepare sizes and that
 * fadeTo and jumpTo aim. The apply methods advance that ramp one step per output sample, so
 * calling both on one block moves the share twice as far.
 */
#include "dsp/CrossFade.h"

#include <cmath>

int CrossFade::lengthInSamples (double sampleRate, double seconds) noexcept
{
    // Truncates to whole samples, e.g. 0.05 s at 44100 Hz gives 2205.
    return (int) std::floor (seconds * sampleRate);
}

void CrossFade::prepare (double sampleRate, double seconds, float startShare) noexcept
{
    share.reset (lengthInSamples (sampleRate, seconds));
    share.setCurrentAndTargetValue (startShare);
}

void CrossFade::fadeTo (float target) noexcept
{
    share.setTargetValue (target);
}

void CrossFade::jumpTo (float target) noexcept
{
    share.setCurrentAndTargetValue (target);
}

void CrossFade::apply (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> output) noexcept
{
    jassert (input.getNumSamples() == output.getNumSamples());
    // Channels present in only one block are left untouched.
    const auto numChannels = juce::jmin (input.getNumChannels(), output.getNumChannels());

    for (size_t i = 0; i < output.getNumSamples(); ++i)
    {
        // Taken once per sample outside the channel loop, so every channel gets the same share at
        // that instant.
        const auto s = share.getNextValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            const auto x = input.getChannelPointer (channel)[i];
            auto& y = output.getChannelPointer (channel)[i];
            y = x * (1.0f - s) + y * s;
        }
    }
}

void CrossFade::applyAgainstSilence (juce::dsp::AudioBlock<float> output) noexcept
{
    for (size_t i = 0; i < output.getNumSamples(); ++i)
    {
        const auto s = share.getNextValue();

        for (size_t channel = 0; channel < output.getNumChannels(); ++channel)
            output.getChannelPointer (channel)[i] *= s;
    }
}
