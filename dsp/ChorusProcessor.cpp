#include "dsp/ChorusProcessor.h"

#include "dsp/PreparedBlock.h"
#include "plugin/Config.h"

namespace Processor
{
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
    : bypass (UnitParameters::value (parameters, Config::Chorus::bypass.id)),
      roomSize (UnitParameters::value (parameters, Config::Chorus::depth.id)),
      damping (UnitParameters::value (parameters, Config::Chorus::minDelay.id)),
      mix (UnitParameters::value (parameters, Config::Chorus::mix.id)),
      width (UnitParameters::value (parameters, Config::Chorus::width.id))
{
    bandFilter = std::make_unique<BandFilter> (UnitParameters::floatParameter (parameters, Config::Chorus::chorusLC.id),
                                               UnitParameters::floatParameter (parameters, Config::Chorus::chorusHC.id));
    bandFilter->bandCallback = [this] (const Context& band) { reverberate (band); };

    preDelayParameter = parameters.getParameter (Config::Chorus::rate.id);
    jassert (preDelayParameter != nullptr);
}

Chorus::~Chorus()
{
    bandFilter.reset();
}

//==============================================================================
void Chorus::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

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
    if (bypass.load() != 0.0f)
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
