#include "BitCrusherRack.h"

#include "plugin/Config.h"

namespace Gui
{
EffectRack::SharedControls BitCrusherRack::sharedControls()
{
    return {
        Artwork::Role::bitCrusherRack,
        Config::BitCrusher::bypass.id,
        Config::BitCrusher::dryWet.id,
        Config::BitCrusher::randomMixLow.id,
        Config::BitCrusher::randomMixHigh.id,
        "Mix in the \nCrusher Effect \nto the signal chain",
        Config::BitCrusher::randomizeSpeed.id,
        std::make_pair (Config::BitCrusher::crusherLC.id, Config::BitCrusher::crusherHC.id)
    };
}

BitCrusherRack::BitCrusherRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("BitCrusher", state, owningOrderer, sharedControls())
{
    // The unit's own controls and their random ranges go here.
}

BitCrusherRack::~BitCrusherRack() = default;

void BitCrusherRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void BitCrusherRack::resized()
{
    EffectRack::resized();
}
} // namespace Gui
