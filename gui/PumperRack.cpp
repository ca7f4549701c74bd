#include "PumperRack.h"

#include "dsp/SingleFifo.h"
#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Pump = Config::Pumper;

    const juce::Rectangle<int> displayBounds { 32, 67, 149, 40 };

    // The angle sliders' travel; the start parameters reach lower (0.01),
    // and a start below 0.1 shows at the travel's end without being written.
    const juce::Range<double> angleRange { 0.1, 1.0 };
} // namespace

EffectRack::SharedControls PumperRack::sharedControls()
{
    return {
        Config::ProcessorIdentifier::Pumper,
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
    if (displayRing != nullptr)
    {
        display = std::make_unique<DynamicDisplay> (*displayRing);
        addAndMakeVisible (*display);
    }

    // Only one rate knob shows at a time: followSync picks it.
    freeRateKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::small, Pump::pumperRate.id);
    syncedRateKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::small, Pump::pumperRateSync.id);
    syncedRateKnob->setHelpText ("Motion Tempo Sync Rate: \nTime Divisions Select ");
    addChildComponent (*freeRateKnob);
    addChildComponent (*syncedRateKnob);

    depthKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Pump::pumperDepth.id);
    depthKnob->setHelpText ("Motion Depth Control: \n Less to more Dynamic");
    attackBiasKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Pump::pumperAttackBias.id);
    attackBiasKnob->setHelpText ("Motion Envelope: \n Attack Bias");
    releaseBiasKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Pump::pumperReleaseBias.id);
    releaseBiasKnob->setHelpText ("Motion Envelope: \n Release Bias");

    for (auto* knob : { depthKnob.get(), attackBiasKnob.get(), releaseBiasKnob.get() })
        addAndMakeVisible (*knob);

    for (juce::Slider* control : { (juce::Slider*) depthKnob.get(), (juce::Slider*) attackBiasKnob.get(),
                                   (juce::Slider*) releaseBiasKnob.get(), (juce::Slider*) mixKnob.get(),
                                   (juce::Slider*) randomizeSpeedSlider.get() })
        control->setNumDecimalPlacesToDisplay (0);

    syncSwitch = std::make_unique<ImageToggleButton> (apvts, ImageToggleButton::pumperSync, Pump::pumperSync.id);
    addAndMakeVisible (*syncSwitch);

    attackAngleSlider = std::make_unique<PumperAngleSlider> (apvts, angleRange);
    attackAngleSlider->setParams (Pump::pumperAttackStart.id, Pump::pumperAttackEnd.id);
    attackAngleSlider->setHelpText ("Start Angle : \n Attack / Release");
    releaseAngleSlider = std::make_unique<PumperAngleSlider> (apvts, angleRange);
    releaseAngleSlider->setParams (Pump::pumperReleaseStart.id, Pump::pumperReleaseEnd.id);
    releaseAngleSlider->setHelpText ("End Angle  : \n Attack / Release");

    for (auto* angle : { attackAngleSlider.get(), releaseAngleSlider.get() })
    {
        angle->setNumDecimalPlacesToDisplay (2);
        angle->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*angle);
    }

    addRandomRange (Pump::randomDepthLow.id, Pump::randomDepthHigh.id, *depthKnob, "depthKnob");
    addRandomRange (Pump::randomAttackBiasLow.id, Pump::randomAttackBiasHigh.id, *attackBiasKnob, "attackBiasKnob");
    addRandomRange (Pump::randomReleaseBiasLow.id, Pump::randomReleaseBiasHigh.id, *releaseBiasKnob, "releaseBiasKnob");

    anchorOnDragEnd (*depthKnob, Pump::pumperDepth.id, Pump::randomDepthLow.id);
    anchorOnDragEnd (*attackBiasKnob, Pump::pumperAttackBias.id, Pump::randomAttackBiasLow.id);
    anchorOnDragEnd (*releaseBiasKnob, Pump::pumperReleaseBias.id, Pump::randomReleaseBiasLow.id);

    addAndMakeVisible (randomRangeToggle);

    // JUCE's attachments run onClick for changes from elsewhere too, on the message thread.
    syncSwitch->onClick = [this] { followSync(); };
    bypassButton->onClick = [this] { followBypass(); };
    followSync();
    followBypass();
}

PumperRack::~PumperRack() = default;

void PumperRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void PumperRack::resized()
{
    EffectRack::resized();

    if (display != nullptr)
        display->setBounds (displayBounds);

    place (*freeRateKnob, "freeRateKnob");
    place (*syncedRateKnob, "syncedRateKnob");
    place (*depthKnob, "depthKnob");
    place (*attackBiasKnob, "attackBiasKnob");
    place (*releaseBiasKnob, "releaseBiasKnob");
    place (*syncSwitch, "syncSwitch");
    place (*attackAngleSlider, "attackAngleSlider");
    place (*releaseAngleSlider, "releaseAngleSlider");
}

void PumperRack::followSync()
{
    const auto synced = syncSwitch->getToggleState();
    syncedRateKnob->setVisible (synced);
    freeRateKnob->setVisible (! synced);
}

void PumperRack::followBypass()
{
    if (display != nullptr)
        display->setVisible (! bypassButton->getToggleState());
}
} // namespace Gui
