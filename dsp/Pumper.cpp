#include "dsp/Pumper.h"

#include "plugin/Config.h"

namespace Processor
{
namespace
{
namespace Ids = Config::Pumper;

juce::RangedAudioParameter* findParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    auto* parameter = parameters.getParameter (id);
    jassert (parameter != nullptr);
    return parameter;
}

/** The parameter's value in its own units, always inside its range: a stored
    default below the range reads as the range's start, as the host shows it. */
float plainValue (const juce::RangedAudioParameter* parameter, float fallback = 0.0f) noexcept
{
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : fallback;
}
} // namespace

//==============================================================================
Pumper::Pumper (juce::AudioProcessorValueTreeState& parameters, double& bpm, float& ppqPosition, bool& isPlaying)
    : BandUnit (parameters, Ids::pumperLC.id, Ids::pumperHC.id),
      lfo (bpm, ppqPosition, isPlaying, displayFifo),
      rateParameter (findParameter (parameters, Ids::pumperRate.id)),
      depthParameter (findParameter (parameters, Ids::pumperDepth.id)),
      attackBiasParameter (findParameter (parameters, Ids::pumperAttackBias.id)),
      attackStartParameter (findParameter (parameters, Ids::pumperAttackStart.id)),
      attackEndParameter (findParameter (parameters, Ids::pumperAttackEnd.id)),
      releaseBiasParameter (findParameter (parameters, Ids::pumperReleaseBias.id)),
      releaseStartParameter (findParameter (parameters, Ids::pumperReleaseStart.id)),
      releaseEndParameter (findParameter (parameters, Ids::pumperReleaseEnd.id)),
      mixParameter (findParameter (parameters, Ids::pumperMix.id)),
      rateSyncParameter (findParameter (parameters, Ids::pumperRateSync.id)),
      syncParameter (findParameter (parameters, Ids::pumperSync.id)),
      bypassParameter (findParameter (parameters, Ids::bypass.id))
{
}

//==============================================================================
void Pumper::prepareBand (const juce::dsp::ProcessSpec& spec)
{
    lfo.prepare (spec);
}

bool Pumper::isBypassed() const noexcept
{
    return plainValue (bypassParameter) >= 0.5f;
}

float Pumper::wetProportion() const noexcept
{
    return plainValue (mixParameter);
}

void Pumper::processBand (const Context& band)
{
    copySettingsToLfo();
    lfo.process (band.getOutputBlock());
}

void Pumper::copySettingsToLfo() noexcept
{
    lfo.rate.store (plainValue (rateParameter, Ids::pumperRate.min));
    lfo.rateSyncIndex.store ((float) juce::roundToInt (plainValue (rateSyncParameter)));
    lfo.depth.store (plainValue (depthParameter));
    lfo.attackBias.store (plainValue (attackBiasParameter));
    lfo.attackStart.store (plainValue (attackStartParameter));
    lfo.attackEnd.store (plainValue (attackEndParameter));
    lfo.releaseBias.store (plainValue (releaseBiasParameter));
    lfo.releaseStart.store (plainValue (releaseStartParameter));
    lfo.releaseEnd.store (plainValue (releaseEndParameter));
    lfo.sync.store (plainValue (syncParameter) >= 0.5f);
}
} // namespace Processor
