#include "BitCrusherRack.h"

#include "RackParameters.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Crusher = Config::BitCrusher;
    namespace Shaper = Config::WaveShaper;

} // namespace

EffectRack::SharedControls BitCrusherRack::sharedControls()
{
    return {
        Config::ProcessorIdentifier::BitCrusher,
        Config::BitCrusher::bypass.id,
        Config::BitCrusher::dryWet.id,
        Config::BitCrusher::randomMixLow.id,
        Config::BitCrusher::randomMixHigh.id,
        "Mix in the \nCrusher Effect \nto the signal chain",
        Config::BitCrusher::randomizeSpeed.id,
        std::make_pair (Config::BitCrusher::crusherLC.id, Config::BitCrusher::crusherHC.id)
    };
}

BitCrusherRack::TapeModeValues BitCrusherRack::tapeModeValues (bool tapeModeOn)
{
    // On: "Xformer", clipper at half, trim -60 dB; off: "Tape", 0.3, -39 dB.
    return tapeModeOn ? TapeModeValues { 0.2f, 0.5f, 0.0f } : TapeModeValues { 0.1f, 0.3f, 0.35f };
}

BitCrusherRack::BitCrusherRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("BitCrusher", state, owningOrderer, sharedControls())
{
    addAndMakeVisible (readouts);

    bitDepthKnob = std::make_unique<RotaryKnob1> (apvts, Crusher::bitRate.id);
    addAndMakeVisible (*bitDepthKnob);

    sampleRateSlider = std::make_unique<HorizontalSlider> (apvts, HorizontalSlider::rackFader, Crusher::sampleRate.id);
    sampleRateSlider->setHelpText ("Sample Rate \n Divider");
    addAndMakeVisible (*sampleRateSlider);

    driveKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::shaper, Shaper::waveShaperDryWet.id);
    driveKnob->setNumDecimalPlacesToDisplay (0);
    driveKnob->setHelpText (" Drive  \n Amount");
    addAndMakeVisible (*driveKnob);

    mixKnob->setNumDecimalPlacesToDisplay (0);
    randomizeSpeedSlider->setNumDecimalPlacesToDisplay (0);

    // Both switches show "tapeMode"; only a user's click sets the shaper from it.
    tapeSwitchB = std::make_unique<ImageToggleButton> (apvts, ImageToggleButton::tapeModeSecond, Crusher::tapeMode.id);
    tapeSwitchA = std::make_unique<ImageToggleButton> (apvts, ImageToggleButton::tapeModeFirst, Crusher::tapeMode.id);
    for (auto* tapeSwitch : { tapeSwitchB.get(), tapeSwitchA.get() })
    {
        tapeSwitch->onUserToggle = [this] { writeTapeMode(); };
        addAndMakeVisible (*tapeSwitch);
    }

    addRandomRange (Crusher::randomBitLow.id, Crusher::randomBitHigh.id, *bitDepthKnob, "bitDepthKnob");
    addRandomRange (Crusher::randomRateLow.id, Crusher::randomRateHigh.id, *sampleRateSlider, "sampleRateSlider");
    addRandomRange (Shaper::randomWaveShaperDryWetLow.id, Shaper::randomWaveShaperDryWetHigh.id, *driveKnob, "driveKnob");

    anchorOnDragEnd (*sampleRateSlider, Crusher::sampleRate.id, Crusher::randomRateLow.id);
    anchorOnDragEnd (*bitDepthKnob, Crusher::bitRate.id, Crusher::randomBitLow.id);
    anchorOnDragEnd (*driveKnob, Shaper::waveShaperDryWet.id, Shaper::randomWaveShaperDryWetLow.id);

    addAndMakeVisible (randomRangeToggle);

    // The controls bring changes from other threads over to the message thread.
    bitDepthKnob->onValueChange = [this] { showReadouts(); };
    sampleRateSlider->onValueChange = [this] { showReadouts(); };
    showReadouts();

    bypassButton->onClick = [this] { followBypass(); };
    followBypass();
}

BitCrusherRack::~BitCrusherRack() = default;

void BitCrusherRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void BitCrusherRack::resized()
{
    EffectRack::resized();

    readouts.setBounds (CrusherReadouts::rackX, CrusherReadouts::rackY, CrusherReadouts::rackWidth,
                        CrusherReadouts::rackHeight);
    place (*bitDepthKnob, "bitDepthKnob");
    place (*sampleRateSlider, "sampleRateSlider");
    place (*driveKnob, "driveKnob");
    place (*tapeSwitchB, "tapeSwitchB");
    place (*tapeSwitchA, "tapeSwitchA");
}

void BitCrusherRack::writeTapeMode()
{
    const auto values = tapeModeValues (tapeSwitchB->getToggleState());
    RackParameters::writeAsGesture (apvts, Shaper::waveShaperMode.id, values.mode);
    RackParameters::writeAsGesture (apvts, Shaper::waveShaperClipper.id, values.clipper);
    RackParameters::writeAsGesture (apvts, Shaper::waveShaperOutTrim.id, values.outTrim);
}

void BitCrusherRack::showReadouts()
{
    readouts.setValues (bitDepthKnob->getValue(), sampleRateSlider->getValue());
}

void BitCrusherRack::followBypass()
{
    // JUCE's attachment runs onClick for a change from elsewhere too, on the message thread.
    effectActive = ! bypassButton->getToggleState();
    readouts.setVisible (effectActive);
}
} // namespace Gui
