/*
 * Builds the reverb rack by giving AnimatedRack the visualiser's area and the parameters that feed
 * its settings, with damp fed from the minDelay id, then takes the width knob from the base's
 * controls.
 */
#include "ChorusRack.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Reverb = Config::Chorus;

    const juce::Rectangle<int> visualizerBounds { 45, 64, 120, 40 };
} // namespace

ChorusRack::ChorusRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : AnimatedRack ("Chorus", state, owningOrderer, Config::ProcessorIdentifier::Chorus, visualizerBounds,
                    { { &Settings::rate, Reverb::rate.id }, { &Settings::depth, Reverb::depth.id },
                      { &Settings::damp, Reverb::minDelay.id }, { &Settings::width, Reverb::width.id } }),
      widthKnob (control<RotaryKnob> ("widthKnob"))
{
}

ChorusRack::~ChorusRack() = default;
} // namespace Gui
