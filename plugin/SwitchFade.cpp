#include "plugin/SwitchFade.h"

void SwitchFade::prepare (const juce::dsp::ProcessSpec& spec, bool on)
{
    kept.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, true, false);
    share.reset (spec.sampleRate, fadeSeconds);
    share.setCurrentAndTargetValue (on ? 1.0f : 0.0f);
}

void SwitchFade::setOn (bool on) noexcept
{
    share.setTargetValue (on ? 1.0f : 0.0f);
}

juce::dsp::AudioBlock<float> SwitchFade::keep (juce::dsp::AudioBlock<const float> block) noexcept
{
    jassert (block.getNumChannels() <= (size_t) kept.getNumChannels());

    auto input = juce::dsp::AudioBlock<float> (kept)
                     .getSubsetChannelBlock (0, juce::jmin (block.getNumChannels(), (size_t) kept.getNumChannels()))
                     .getSubBlock (0, block.getNumSamples());
    input.copyFrom (block);
    return input;
}

void SwitchFade::mix (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> output) noexcept
{
    const auto numChannels = input.getNumChannels();

    for (size_t i = 0; i < output.getNumSamples(); ++i)
    {
        const auto s = share.getNextValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            const auto x = input.getChannelPointer (channel)[i];
            auto& y = output.getChannelPointer (channel)[i];
            y = x + s * (y - x);
        }
    }
}
