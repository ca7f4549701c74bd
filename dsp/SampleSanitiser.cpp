#include "dsp/SampleSanitiser.h"

#include <cmath>

bool SampleSanitiser::replaceNonFinite (juce::dsp::AudioBlock<float> block) noexcept
{
    bool found = false;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                samples[i] = 0.0f;
                found = true;
            }
        }
    }

    return found;
}

bool SampleSanitiser::isFinite (juce::dsp::AudioBlock<const float> block) noexcept
{
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                return false;
    }

    return true;
}
