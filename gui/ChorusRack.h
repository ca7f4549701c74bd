#pragma once

#include "AnimatedRack.h"
#include "ChorusVisualizer.h"
#include "RotaryKnob.h"

namespace Gui
{
/** The rack of the pre-delay reverb (the unit whose parameters carry "chorus" ids).
    Rack name "Chorus".

    Besides the shared controls it has the pre-delay, reverb time, damping
    and width controls and the breathing squares of its visualiser, fed with
    the pre-delay, time, damping and width.

    Threading: message thread only.
*/
class ChorusRack : public AnimatedRack<ChorusVisualizer>
{
public:
    /** Builds the rack from the unit's table, then its visualiser. [message thread; allocates] */
    ChorusRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** Stops the animation. [message thread] */
    ~ChorusRack() override;

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    RotaryKnob& getWidthKnob() noexcept { return widthKnob; }

private:
    RotaryKnob& widthKnob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChorusRack)
};
} // namespace Gui
