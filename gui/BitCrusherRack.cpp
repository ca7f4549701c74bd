#include "BitCrusherRack.h"

#include "RackParameters.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Shaper = Config::WaveShaper;
} // namespace

BitCrusherRack::TapeModeValues BitCrusherRack::tapeModeValues (bool tapeModeOn)
{
    // On: "Xformer", clipper at half, trim -60 dB; off: "Tape", 0.3, -39 dB.
    return tapeModeOn ? TapeModeValues { 0.2f, 0.5f, 0.0f } : TapeModeValues { 0.1f, 0.3f, 0.35f };
}

BitCrusherRack::BitCrusherRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("BitCrusher", state, owningOrderer, Config::ProcessorIdentifier::BitCrusher),
      bitDepthKnob (control<RotaryKnob1> ("bitDepthKnob")),
      sampleRateSlider (control<HorizontalSlider> ("sampleRateSlider")),
      driveKnob (control<RotaryKnob> ("driveKnob")),
      tapeSwitchB (control<ImageToggleButton> ("tapeSwitchB")),
      tapeSwitchA (control<ImageToggleButton> ("tapeSwitchA"))
{
    addDisplay (readouts, { CrusherReadouts::rackX, CrusherReadouts::rackY, CrusherReadouts::rackWidth,
                            CrusherReadouts::rackHeight });

    // Both switches show "tapeMode"; only a user's click sets the shaper from it.
    for (auto* tapeSwitch : { &tapeSwitchB, &tapeSwitchA })
        tapeSwitch->onUserToggle = [this] { writeTapeMode(); };

    // The controls bring changes from other threads over to the message thread.
    bitDepthKnob.onValueChange = [this] { showReadouts(); };
    sampleRateSlider.onValueChange = [this] { showReadouts(); };
    showReadouts();

    bypassButton->onClick = [this] { followBypass(); };
    followBypass();
}

BitCrusherRack::~BitCrusherRack() = default;

void BitCrusherRack::writeTapeMode()
{
    const auto values = tapeModeValues (tapeSwitchB.getToggleState());
    RackParameters::writeAsGesture (apvts, Shaper::waveShaperMode.id, values.mode);
    RackParameters::writeAsGesture (apvts, Shaper::waveShaperClipper.id, values.clipper);
    RackParameters::writeAsGesture (apvts, Shaper::waveShaperOutTrim.id, values.outTrim);
}

void BitCrusherRack::showReadouts()
{
    readouts.setValues (bitDepthKnob.getValue(), sampleRateSlider.getValue());
}

void BitCrusherRack::followBypass()
{
    // JUCE's attachment runs onClick for a change from elsewhere too, on the message thread.
    effectActive = ! bypassButton->getToggleState();
    readouts.setVisible (effectActive);
}
} // namespace Gui
