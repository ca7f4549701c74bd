/*
 * Drives the switch's cross-fade: prepare sizes the kept buffer and settles the share, setOn
 * retargets it, and keep copies a piece's input aside for process to blend with the stage's
 * output.
 */
#include "plugin/SwitchFade.h"

void SwitchFade::prepare (const juce::dsp::ProcessSpec& spec, bool on)
{
    kept.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, true, false);
    share.prepare (spec.sampleRate, fadeSeconds, on ? 1.0f : 0.0f);
}

bool SwitchFade::setOn (bool on) noexcept
{
    // Read before fadeTo retargets the share, while isOff still describes the stage as it was.
    const auto comesBackFromOff = on && isOff();
    share.fadeTo (on ? 1.0f : 0.0f);
    return comesBackFromOff;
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
