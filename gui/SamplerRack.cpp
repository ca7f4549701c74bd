#include "SamplerRack.h"

#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

namespace Gui
{
EffectRack::SharedControls SamplerRack::sharedControls()
{
    return {
        Artwork::Role::samplerRack,
        Config::SamplePlayer::bypass.id,
        Config::SamplePlayer::mix.id,
        Config::SamplePlayer::randomMixLow.id,
        Config::SamplePlayer::randomMixHigh.id,
        "Mix in the \nTexture Effect \nto the signal chain",
        Config::SamplePlayer::randomizeSpeed.id,
        std::make_pair (Config::SamplePlayer::sampleLC.id, Config::SamplePlayer::sampleHC.id)
    };
}

SamplerRack::SamplerRack (VentriskAudioProcessor& owner, FxChainOrderer& owningOrderer)
    : EffectRack ("SamplePlayer", owner.apvts, owningOrderer, sharedControls()),
      processor (owner)
{
    // The player's own controls, the sample box and the waveform overview go here.
}

SamplerRack::~SamplerRack() = default;

void SamplerRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void SamplerRack::resized()
{
    EffectRack::resized();
}
} // namespace Gui
