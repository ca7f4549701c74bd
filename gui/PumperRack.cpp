/*
 * Builds the pumper rack from its named controls, adds a display fed by an optional ring, and
 * keeps the rate knobs and the display following the sync and bypass switches.
 */
#include "PumperRack.h"

#include "dsp/SingleFifo.h"
#include "plugin/Config.h"

namespace Gui
{
namespace
{
    const juce::Rectangle<int> displayBounds { 32, 67, 149, 40 };
} // namespace

PumperRack::PumperRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer, SingleFifo* ring)
    : EffectRack ("Pumper", state, owningOrderer, Config::ProcessorIdentifier::Pumper),
      displayRing (ring),
      freeRateKnob (control<RotaryKnob> ("freeRateKnob")),
      syncedRateKnob (control<RotaryKnob> ("syncedRateKnob")),
      attackBiasKnob (control<RotaryKnob> ("attackBiasKnob")),
      syncSwitch (control<ImageToggleButton> ("syncSwitch")),
      attackAngleSlider (control<PumperAngleSlider> ("attackAngleSlider"))
{
    // Without a ring no display is made, so followBypass must check it for null.
    if (displayRing != nullptr)
    {
        display = std::make_unique<DynamicDisplay> (*displayRing);
        addDisplay (*display, displayBounds);
    }

    // JUCE's attachments run onClick for changes from elsewhere too, on the message thread.
    syncSwitch.onClick = [this] { followSync(); };
    bypassButton->onClick = [this] { followBypass(); };
    // Called once here so the visible knob and the display match the parameters' current values
    // before any change arrives.
    followSync();
    followBypass();
}

PumperRack::~PumperRack() = default;

void PumperRack::followSync()
{
    // Only one rate knob shows at a time.
    const auto synced = syncSwitch.getToggleState();
    syncedRateKnob.setVisible (synced);
    freeRateKnob.setVisible (! synced);
}

void PumperRack::followBypass()
{
    // A bypassed rack hides its display.
    if (display != nullptr)
        display->setVisible (! bypassButton->getToggleState());
}
} // namespace Gui
