#include "PumperRack.h"

#include "dsp/SingleFifo.h"
#include "plugin/Config.h"

namespace Gui
{
EffectRack::SharedControls PumperRack::sharedControls()
{
    return {
        Artwork::Role::pumperRack,
        Config::Pumper::bypass.id,
        Config::Pumper::pumperMix.id,
        Config::Pumper::randomMixLow.id,
        Config::Pumper::randomMixHigh.id,
        "Mix in the \nMotion Effect \nto the signal chain",
        Config::Pumper::randomizeSpeed.id,
        std::make_pair (Config::Pumper::pumperLC.id, Config::Pumper::pumperHC.id)
    };
}

PumperRack::PumperRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer, SingleFifo* ring)
    : EffectRack ("Pumper", state, owningOrderer, sharedControls()),
      displayRing (ring)
{
    // The unit's own controls, their random ranges and the envelope display go here.
}

PumperRack::~PumperRack() = default;

void PumperRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void PumperRack::resized()
{
    EffectRack::resized();
}
} // namespace Gui
