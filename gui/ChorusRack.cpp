#include "ChorusRack.h"

#include "RackParameters.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Reverb = Config::Chorus;

    const juce::Rectangle<int> visualizerBounds { 45, 64, 120, 40 };
} // namespace

ChorusRack::ChorusRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("Chorus", state, owningOrderer, Config::ProcessorIdentifier::Chorus),
      widthKnob (control<RotaryKnob> ("widthKnob")),
      rateParameter (state.getParameter (Reverb::rate.id)),
      depthParameter (state.getParameter (Reverb::depth.id)),
      dampParameter (state.getParameter (Reverb::minDelay.id)),
      widthParameter (state.getParameter (Reverb::width.id))
{
    addDisplay (visualizer, visualizerBounds);

    tick();
    frameClock = std::make_unique<FrameClock> (*this, 41, [this] { tick(); });
}

ChorusRack::~ChorusRack() = default;

void ChorusRack::tick()
{
    Visualizer::Settings settings;
    settings.isActive = ! bypassButton->getToggleState();
    settings.rate = RackParameters::normalisedValue (rateParameter);
    settings.depth = RackParameters::normalisedValue (depthParameter);
    settings.damp = RackParameters::normalisedValue (dampParameter);
    settings.width = RackParameters::normalisedValue (widthParameter);
    visualizer.tick (settings);
}
} // namespace Gui
