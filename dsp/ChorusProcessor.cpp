#include "dsp/ChorusProcessor.h"

#include "plugin/Config.h"

namespace Processor
{
//==============================================================================
Chorus::Chorus (juce::AudioProcessorValueTreeState& parameters)
    : BandUnit (parameters, Config::Chorus::chorusLC.id, Config::Chorus::chorusHC.id),
      bypass (UnitParameters::value (parameters, Config::Chorus::bypass.id)),
      roomSize (UnitParameters::value (parameters, Config::Chorus::depth.id)),
      damping (UnitParameters::value (parameters, Config::Chorus::minDelay.id)),
      mix (UnitParameters::value (parameters, Config::Chorus::mix.id)),
      width (UnitParameters::value (parameters, Config::Chorus::width.id)),
      preDelaySamples (UnitParameters::value (parameters, Config::Chorus::rate.id))
{
}

//==============================================================================
void Chorus::prepareBand (const juce::dsp::ProcessSpec& spec)
{
    reverb.prepare (spec);

    // The line holds what the parameter can reach and no more: a longer one
    // costs memory per instance and time in every reset.
    longestPreDelay = juce::jmin ((float) maximumPreDelay, Config::Chorus::rate.max);
    preDelay.prepare ((int) spec.numChannels, (int) std::ceil (longestPreDelay));

    preDelayTime.reset (spec.sampleRate, preDelayGlideSeconds);
}

void Chorus::resetBand()
{
    reverb.reset();

    // Cleared too, so that a block the processor had to discard (one that
    // went non-finite) does not come back out of the line.
    preDelay.reset();
}

//==============================================================================
void Chorus::updateReverbParameters()
{
    juce::dsp::Reverb::Parameters parameters;
    parameters.roomSize = roomSize.load();
    parameters.damping = damping.load();
    parameters.wetLevel = reverbWetLevel;
    parameters.dryLevel = 0.0f;
    parameters.width = width.load();
    parameters.freezeMode = 0.0f;
    reverb.setParameters (parameters);
}

void Chorus::processBand (const Context& band)
{
    updateReverbParameters();

    // One glide step per block, kept within the line's length; a delay that
    // is not a number would read far outside the line.
    const auto target = preDelaySamples.load();
    preDelayTime.setTargetValue (std::isfinite (target) ? target : 0.0f);
    const auto delay = juce::jlimit (0.0f, longestPreDelay, preDelayTime.getNextValue());

    auto& block = band.getOutputBlock();
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        preDelay.processLinear ((int) channel, block.getChannelPointer (channel), delay, (int) block.getNumSamples());

    reverb.process (band);
}
} // namespace Processor
