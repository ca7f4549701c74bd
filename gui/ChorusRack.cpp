#include "ChorusRack.h"

#include "plugin/Config.h"

namespace Gui
{
EffectRack::SharedControls ChorusRack::sharedControls()
{
    return {
        Artwork::Role::reverbRack,
        Config::Chorus::bypass.id,
        Config::Chorus::mix.id,
        Config::Chorus::randomMixLow.id,
        Config::Chorus::randomMixHigh.id,
        "Mix in the \nReverb Effect \nto the signal chain",
        Config::Chorus::randomizeSpeed.id,
        std::make_pair (Config::Chorus::chorusLC.id, Config::Chorus::chorusHC.id)
    };
}

ChorusRack::ChorusRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("Chorus", state, owningOrderer, sharedControls())
{
    // The unit's own controls and their random ranges go here.
}

ChorusRack::~ChorusRack() = default;

void ChorusRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void ChorusRack::resized()
{
    EffectRack::resized();
}
} // namespace Gui
