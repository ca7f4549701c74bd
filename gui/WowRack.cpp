/*
 * Builds the wow rack on AnimatedRack, giving it the unit's identifier, the visualiser bounds and
 * the four parameters that feed the picture. Starting a drag on the flutter rate slider rewrites
 * the flutter rate's random bounds around its current value, each bound written through
 * RackParameters::writeAsGesture.
 */
#include "WowRack.h"

#include "RackParameters.h"

#include "plugin/Config.h"

namespace Gui
{
namespace
{
    namespace Tape = Config::Wow;

    const juce::Rectangle<int> wowVisualizerBounds { 32, 52, 150, 60 };
} // namespace

juce::Range<float> WowRack::flutterRangeAround (float value, float speed)
{
    const auto halfWidth = 0.1f * speed;
    // Value 0.5 at speed 2 gives 0.3 to 0.7; value 0.9 at speed 3 gives 0.6 to 1.0, the upper end
    // clipped to 1.
    return { juce::jlimit (0.0f, 1.0f, value - halfWidth), juce::jlimit (0.0f, 1.0f, value + halfWidth) };
}

WowRack::WowRack (juce::AudioProcessorValueTreeState& state, FxChainOrderer& owningOrderer)
    : AnimatedRack ("Wow", state, owningOrderer, Config::ProcessorIdentifier::Wow, wowVisualizerBounds,
                    { { &Settings::drift, Tape::wowDrift.id }, { &Settings::variance, Tape::wowVariance.id },
                      { &Settings::rate, Tape::wowRate.id }, { &Settings::depth, Tape::wowDepth.id } }),
      flutterRateSlider (control<HorizontalSlider> ("flutterRateSlider"))
{
    // The drag's start, not each value change, re-centres the range, so the range stays put while
    // dragging.
    flutterRateSlider.onDragStart = [this] { centreFlutterRange(); };
}

WowRack::~WowRack() = default;

void WowRack::centreFlutterRange()
{
    auto* flutterRate = apvts.getParameter (Tape::flutterRate.id);
    // With no flutter rate parameter in the state, neither bound is written.
    if (flutterRate == nullptr)
        return;

    // getValue gives the normalised value, which for the flutter rate's 0 to 1 range is also its
    // plain value.
    const auto range = flutterRangeAround (flutterRate->getValue(), (float) randomizeSpeedSlider->getValue());
    RackParameters::writeAsGesture (apvts, Tape::randomFlutterRateLow.id, range.getStart());
    RackParameters::writeAsGesture (apvts, Tape::randomFlutterRateHigh.id, range.getEnd());
}
} // namespace Gui
