#include "WowRack.h"

#include "RackParameters.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Tape = Config::Wow;

    const juce::Rectangle<int> visualizerBounds { 32, 52, 150, 60 };
} // namespace

EffectRack::SharedControls WowRack::sharedControls()
{
    return {
        Config::ProcessorIdentifier::Wow,
        Config::Wow::bypass.id,
        Config::Wow::wowMix.id,
        Config::Wow::randomMixLow.id,
        Config::Wow::randomMixHigh.id,
        "Mix in the \n TapeMod Effect \nto the signal chain",
        Config::Wow::randomizeSpeed.id,
        std::nullopt
    };
}

juce::Range<float> WowRack::flutterRangeAround (float value, float speed)
{
    const auto halfWidth = 0.1f * speed;
    return { juce::jlimit (0.0f, 1.0f, value - halfWidth), juce::jlimit (0.0f, 1.0f, value + halfWidth) };
}

WowRack::WowRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("Wow", state, owningOrderer, sharedControls()),
      driftParameter (state.getParameter (Tape::wowDrift.id)),
      varianceParameter (state.getParameter (Tape::wowVariance.id)),
      rateParameter (state.getParameter (Tape::wowRate.id)),
      depthParameter (state.getParameter (Tape::wowDepth.id))
{
    // The rack's picture is opaque behind the animation, which draws that part
    // itself: its frames then repaint nothing beneath it.
    visualizer.setOpaque (true);
    addAndMakeVisible (visualizer);

    flutterRateSlider = std::make_unique<HorizontalSlider> (apvts, HorizontalSlider::rackFader, Tape::flutterRate.id);
    flutterRateSlider->setHelpText ("Flutter Rate: \n Slow to Fast");
    flutterDepthSlider = std::make_unique<HorizontalSlider> (apvts, HorizontalSlider::rackFader, Tape::flutterDepth.id);
    flutterDepthSlider->setHelpText (" Flutter Depth: \n Less to More ");
    driftKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Tape::wowDrift.id);
    driftKnob->setHelpText ("Tape Wow Drift: \n Speed Control \n Slow to Fast");
    varianceKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Tape::wowVariance.id);
    varianceKnob->setHelpText ("Tape Wow Variation: \n Less to More");
    wowRateKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Tape::wowRate.id);
    wowRateKnob->setHelpText ("Tape Wow Rate: \n Slow to Fast");
    wowDepthKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Tape::wowDepth.id);
    wowDepthKnob->setHelpText ("Tape Wow Depth: \n Control Modulation");

    for (juce::Slider* control : { (juce::Slider*) flutterRateSlider.get(), (juce::Slider*) flutterDepthSlider.get(),
                                   (juce::Slider*) driftKnob.get(), (juce::Slider*) varianceKnob.get(),
                                   (juce::Slider*) wowRateKnob.get(), (juce::Slider*) wowDepthKnob.get() })
        addAndMakeVisible (*control);

    for (juce::Slider* control : { (juce::Slider*) flutterRateSlider.get(), (juce::Slider*) flutterDepthSlider.get(),
                                   (juce::Slider*) driftKnob.get(), (juce::Slider*) varianceKnob.get(),
                                   (juce::Slider*) wowRateKnob.get(), (juce::Slider*) wowDepthKnob.get(),
                                   (juce::Slider*) mixKnob.get() })
        control->setNumDecimalPlacesToDisplay (0);

    addRandomRange (Tape::randomFlutterRateLow.id, Tape::randomFlutterRateHigh.id, *flutterRateSlider, "flutterRateSlider");
    addRandomRange (Tape::randomFlutterDepthLow.id, Tape::randomFlutterDepthHigh.id, *flutterDepthSlider, "flutterDepthSlider");
    addRandomRange (Tape::randomWowRateLow.id, Tape::randomWowRateHigh.id, *wowRateKnob, "wowRateKnob");
    addRandomRange (Tape::randomWowDepthLow.id, Tape::randomWowDepthHigh.id, *wowDepthKnob, "wowDepthKnob");
    addRandomRange (Tape::randomWowVarianceLow.id, Tape::randomWowVarianceHigh.id, *varianceKnob, "varianceKnob");
    addRandomRange (Tape::randomWowDriftLow.id, Tape::randomWowDriftHigh.id, *driftKnob, "driftKnob");

    flutterRateSlider->onDragStart = [this] { centreFlutterRange(); };
    anchorOnDragEnd (*flutterDepthSlider, Tape::flutterDepth.id, Tape::randomFlutterDepthLow.id);
    anchorOnDragEnd (*wowRateKnob, Tape::wowRate.id, Tape::randomWowRateLow.id);
    anchorOnDragEnd (*wowDepthKnob, Tape::wowDepth.id, Tape::randomWowDepthLow.id);
    anchorOnDragEnd (*varianceKnob, Tape::wowVariance.id, Tape::randomWowVarianceLow.id);
    anchorOnDragEnd (*driftKnob, Tape::wowDrift.id, Tape::randomWowDriftLow.id);

    addAndMakeVisible (randomRangeToggle);

    tick();
    frameClock = std::make_unique<FrameClock> (*this, 41, [this] { tick(); });
}

WowRack::~WowRack() = default;

void WowRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void WowRack::resized()
{
    EffectRack::resized();

    visualizer.setBounds (visualizerBounds);
    place (*flutterRateSlider, "flutterRateSlider");
    place (*flutterDepthSlider, "flutterDepthSlider");
    place (*driftKnob, "driftKnob");
    place (*varianceKnob, "varianceKnob");
    place (*wowRateKnob, "wowRateKnob");
    place (*wowDepthKnob, "wowDepthKnob");
}

void WowRack::centreFlutterRange()
{
    auto* flutterRate = apvts.getParameter (Tape::flutterRate.id);
    if (flutterRate == nullptr)
        return;

    const auto range = flutterRangeAround (flutterRate->getValue(), (float) randomizeSpeedSlider->getValue());
    RackParameters::writeAsGesture (apvts, Tape::randomFlutterRateLow.id, range.getStart());
    RackParameters::writeAsGesture (apvts, Tape::randomFlutterRateHigh.id, range.getEnd());
}

void WowRack::tick()
{
    Visualizer::Settings settings;
    settings.isActive = ! bypassButton->getToggleState();
    settings.drift = RackParameters::normalisedValue (driftParameter);
    settings.variance = RackParameters::normalisedValue (varianceParameter);
    settings.rate = RackParameters::normalisedValue (rateParameter);
    settings.depth = RackParameters::normalisedValue (depthParameter);
    visualizer.tick (settings);
}
} // namespace Gui
