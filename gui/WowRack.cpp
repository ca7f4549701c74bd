#include "WowRack.h"

#include "plugin/Config.h"

namespace Gui
{
EffectRack::SharedControls WowRack::sharedControls()
{
    return {
        Artwork::Role::wowRack,
        Config::Wow::bypass.id,
        Config::Wow::wowMix.id,
        Config::Wow::randomMixLow.id,
        Config::Wow::randomMixHigh.id,
        "Mix in the \n TapeMod Effect \nto the signal chain",
        Config::Wow::randomizeSpeed.id,
        std::nullopt
    };
}

WowRack::WowRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("Wow", state, owningOrderer, sharedControls())
{
    // The unit's own controls and their random ranges go here.
}

WowRack::~WowRack() = default;

void WowRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void WowRack::resized()
{
    EffectRack::resized();
}
} // namespace Gui
