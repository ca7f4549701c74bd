#pragma once

#include "EffectRack.h"
#include "FrameClock.h"
#include "HorizontalSlider.h"
#include "WowVisualizer.h"

namespace Gui
{
/** The rack of tape wow and flutter; the unit has no band, so neither has the rack.
    Rack name "Wow".

    Besides the shared controls it has the flutter rate and depth, the wow
    drift, variance, rate and depth, and the scrolling wave of its
    visualiser, which a 41 ms frame clock feeds with the unit's state. Starting to
    drag the flutter rate centres its random range on the current value,
    as wide as the randomiser speed says.

    Threading: message thread only.
*/
class WowRack : public EffectRack
{
public:
    using Visualizer = WowVisualizer;

    /** Builds the rack from the unit's table, then what is its own. [message thread; allocates] */
    WowRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** Stops the animation. [message thread] */
    ~WowRack() override;

    /** The flutter rate's random range around the normalised value v for a
        randomiser speed (0 to 10): v - speed / 10 to v + speed / 10, limited
        to 0 to 1. [any thread; no allocation] */
    static juce::Range<float> flutterRangeAround (float value, float speed);

    /** Hands the visualiser the unit's state and scrolls it on; runs every
        41 ms. [message thread; no allocation] */
    void tick();

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    const Visualizer& getVisualizer() const noexcept { return visualizer; }
    HorizontalSlider& getFlutterRateSlider() noexcept { return flutterRateSlider; }

private:
    void centreFlutterRange();

    Visualizer visualizer;
    HorizontalSlider& flutterRateSlider;
    juce::RangedAudioParameter* driftParameter = nullptr;
    juce::RangedAudioParameter* varianceParameter = nullptr;
    juce::RangedAudioParameter* rateParameter = nullptr;
    juce::RangedAudioParameter* depthParameter = nullptr;
    std::unique_ptr<FrameClock> frameClock; // last: stops before anything it reads goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WowRack)
};
} // namespace Gui
