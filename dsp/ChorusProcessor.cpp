#include "dsp/ChorusProcessor.h"

#include "dsp/PreparedBlock.h"
#include "plugin/Config.h"
#include "plugin/ParameterHelper.h"

namespace Processor
{
using Utilities::ParameterHelper;

namespace
{
using Context = juce::dsp::ProcessContextReplacing<float>;

float wetProportion (float mix) noexcept
{
    return juce::jlimit (0.0f, 1.0f, mix);
}
} // namespace

//==============================================================================
Chorus::Chorus (juce::AudioProcessorValueTreeState& parameters)
    : apvts (parameters),
      parameterIds { Config::Chorus::rate.id, Config::Chorus::depth.id, Config::Chorus::minDelay.id,
                     Config::Chorus::width.id, Config::Chorus::mix.id, Config::Chorus::chorusHC.id,
                     Config::Chorus::chorusLC.id, Config::Chorus::bypass.id }
{
    for (const auto& id : parameterIds)
        apvts.addParameterListener (id, this);

    bandFilter = std::make_unique<BandFilter> (ParameterHelper::floatParameter (apvts, Config::Chorus::chorusLC.id),
                                               ParameterHelper::floatParameter (apvts, Config::Chorus::chorusHC.id));
    bandFilter->bandCallback = [this] (const Context& band) { reverberate (band); };

    preDelayParameter = apvts.getParameter (Config::Chorus::rate.id);
    jassert (preDelayParameter != nullptr);
}

Chorus::~Chorus()
{
    for (const auto& id : parameterIds)
        apvts.removeParameterListener (id, this);

    bandFilter.reset();
}

void Chorus::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID.equalsIgnoreCase (Config::Chorus::depth.id))
        roomSize.store (newValue);
    else if (parameterID.equalsIgnoreCase (Config::Chorus::minDelay.id))
        damping.store (newValue);
    else if (parameterID.equalsIgnoreCase (Config::Chorus::mix.id))
        mix.store (newValue);
    else if (parameterID.equalsIgnoreCase (Config::Chorus::width.id))
        width.store (newValue);
    else if (parameterID.equalsIgnoreCase (Config::Chorus::bypass.id))
        bypass.store (newValue != 0.0f);
}

//==============================================================================
void Chorus::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    roomSize.store (ParameterHelper::plainValue (apvts, Config::Chorus::depth.id));
    damping.store (ParameterHelper::plainValue (apvts, Config::Chorus::minDelay.id));
    mix.store (ParameterHelper::plainValue (apvts, Config::Chorus::mix.id));
    width.store (ParameterHelper::plainValue (apvts, Config::Chorus::width.id));
    bypass.store (ParameterHelper::plainValue (apvts, Config::Chorus::bypass.id) != 0.0f);

    reverb.prepare (spec);

    // Set before preparing, so the mixer starts at the proportion instead of ramping to it.
    mixer.setWetMixProportion (wetProportion (mix.load()));
    mixer.prepare (spec);
    bandFilter->prepare (spec);

    // The line holds what the parameter can reach and no more: a longer one
    // costs memory per instance and time in every reset.
    longestPreDelay = juce::jmin ((float) maximumPreDelay, preDelayParameter->getNormalisableRange().end);
    preDelay.prepare ((int) spec.numChannels, (int) std::ceil (longestPreDelay));

    preDelayTime.reset (spec.sampleRate, preDelayGlideSeconds);
}

void Chorus::reset()
{
    mixer.reset();
    reverb.reset();

    // Cleared too, so that a block the processor had to discard (one that
    // went non-finite) does not come back out of the line or the crossover.
    preDelay.reset();
    bandFilter->reset();
}

//==============================================================================
void Chorus::process (const Context& context)
{
    if (bypass.load())
        return;

    PreparedBlock::inPreparedPieces (context.getOutputBlock(), (size_t) spec.numChannels, (size_t) spec.maximumBlockSize,
                                     [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void Chorus::processPiece (juce::dsp::AudioBlock<float> block)
{
    bandFilter->processMixed (block, mixer, wetProportion (mix.load()));
}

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

void Chorus::reverberate (const Context& band)
{
    updateReverbParameters();

    // One glide step per block, kept within the line's length; a delay that
    // is not a number would read far outside the line.
    const auto target = preDelayParameter->convertFrom0to1 (preDelayParameter->getValue());
    preDelayTime.setTargetValue (std::isfinite (target) ? target : 0.0f);
    const auto delay = juce::jlimit (0.0f, longestPreDelay, preDelayTime.getNextValue());

    auto& block = band.getOutputBlock();
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        preDelay.processLinear ((int) channel, block.getChannelPointer (channel), delay, (int) block.getNumSamples());

    reverb.process (band);
}
} // namespace Processor
