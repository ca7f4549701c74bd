#pragma once

#include "AnimatedRack.h"
#include "HorizontalSlider.h"
#include "WowVisualizer.h"

namespace Gui
{
/** The rack of tape wow and flutter; the unit has no band, so neither has the rack.
    Rack name "Wow".

    Besides the shared controls it has the flutter rate and depth, the wow
    drift, variance, rate and depth, and the scrolling wave of its
    visualiser, fed with the drift, variance, rate and depth. Starting to
    drag the flutter rate centres its random range on the current value,
    as wide as the randomiser speed says.

    Threading: message thread only.
*/
class WowRack : public AnimatedRack<WowVisualizer>
{
public:
    /** Builds the rack from the unit's table, then its visualiser. [message thread; allocates] */
    WowRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** Stops the animation. [message thread] */
    ~WowRack() override;

    /** The flutter rate's random range around the normalised value v for a
        randomiser speed (0 to 10): v - speed / 10 to v + speed / 10, limited
        to 0 to 1. [any thread; no allocation] */
    static juce::Range<float> flutterRangeAround (float value, float speed);

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    HorizontalSlider& getFlutterRateSlider() noexcept { return flutterRateSlider; }

private:
    void centreFlutterRange();

    HorizontalSlider& flutterRateSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WowRack)
};
} // namespace Gui
