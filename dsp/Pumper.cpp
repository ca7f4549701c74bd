/*
 * Wires the pumper unit's parameter values to the envelope generator and runs it over the band
 * once per block. The constructor keeps references to the host-tempo values and the display ring
 * and passes them into the envelope generator. displayFifo is declared before lfo, so it already
 * exists when lfo receives it. Each processed block first copies every setting into the envelope
 * generator, then lets it act in place on the band's output block.
 */
#include "dsp/Pumper.h"

#include "plugin/Config.h"

namespace Processor
{
namespace Ids = Config::Pumper;

//==============================================================================
Pumper::Pumper (juce::AudioProcessorValueTreeState& parameters, double& bpm, float& ppqPosition, bool& isPlaying)
    : BandUnit (parameters, Ids::pumperLC.id, Ids::pumperHC.id),
      lfo (bpm, ppqPosition, isPlaying, displayFifo),
      rate (UnitParameters::value (parameters, Ids::pumperRate.id)),
      depth (UnitParameters::value (parameters, Ids::pumperDepth.id)),
      attackBias (UnitParameters::value (parameters, Ids::pumperAttackBias.id)),
      attackStart (UnitParameters::value (parameters, Ids::pumperAttackStart.id)),
      attackEnd (UnitParameters::value (parameters, Ids::pumperAttackEnd.id)),
      releaseBias (UnitParameters::value (parameters, Ids::pumperReleaseBias.id)),
      releaseStart (UnitParameters::value (parameters, Ids::pumperReleaseStart.id)),
      releaseEnd (UnitParameters::value (parameters, Ids::pumperReleaseEnd.id)),
      mix (UnitParameters::value (parameters, Ids::pumperMix.id)),
      rateSyncIndex (UnitParameters::value (parameters, Ids::pumperRateSync.id)),
      sync (UnitParameters::value (parameters, Ids::pumperSync.id)),
      bypass (UnitParameters::value (parameters, Ids::bypass.id))
{
}

//==============================================================================
void Pumper::prepareBand (const juce::dsp::ProcessSpec& spec)
{
    lfo.prepare (spec);
}

bool Pumper::isBypassed() const noexcept
{
    // A switch-like parameter: 0.5 and above counts as bypassed, below as active.
    return bypass.load() >= 0.5f;
}

float Pumper::wetProportion() const noexcept
{
    return mix.load();
}

void Pumper::processBand (const Context& band)
{
    // Copying first means the whole block uses settings read at one moment, so a change from the
    // message thread takes effect at the next block.
    copySettingsToLfo();
    lfo.process (band.getOutputBlock());
}

void Pumper::copySettingsToLfo() noexcept
{
    lfo.rate.store (rate.load());
    // The division choice is rounded to a whole index, so 2.6 is stored as 3.0 and 2.4 as 2.0.
    lfo.rateSyncIndex.store ((float) juce::roundToInt (rateSyncIndex.load()));
    lfo.depth.store (depth.load());
    lfo.attackBias.store (attackBias.load());
    lfo.attackStart.store (attackStart.load());
    lfo.attackEnd.store (attackEnd.load());
    lfo.releaseBias.store (releaseBias.load());
    lfo.releaseStart.store (releaseStart.load());
    lfo.releaseEnd.store (releaseEnd.load());
    // 0.5 and above turns tempo sync on.
    lfo.sync.store (sync.load() >= 0.5f);
}
} // namespace Processor
