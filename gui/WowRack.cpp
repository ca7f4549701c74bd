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

juce::Range<float> WowRack::flutterRangeAround (float value, float speed)
{
    const auto halfWidth = 0.1f * speed;
    return { juce::jlimit (0.0f, 1.0f, value - halfWidth), juce::jlimit (0.0f, 1.0f, value + halfWidth) };
}

WowRack::WowRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : EffectRack ("Wow", state, owningOrderer, Config::ProcessorIdentifier::Wow),
      flutterRateSlider (control<HorizontalSlider> ("flutterRateSlider")),
      driftParameter (state.getParameter (Tape::wowDrift.id)),
      varianceParameter (state.getParameter (Tape::wowVariance.id)),
      rateParameter (state.getParameter (Tape::wowRate.id)),
      depthParameter (state.getParameter (Tape::wowDepth.id))
{
    addDisplay (visualizer, visualizerBounds);
    flutterRateSlider.onDragStart = [this] { centreFlutterRange(); };

    tick();
    frameClock = std::make_unique<FrameClock> (*this, 41, [this] { tick(); });
}

WowRack::~WowRack() = default;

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
