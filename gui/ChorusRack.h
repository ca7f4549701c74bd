#pragma once

#include "ChorusVisualizer.h"
#include "EffectRack.h"
#include "FrameClock.h"
#include "RotaryKnob.h"

namespace Gui
{
/** The rack of the pre-delay reverb (the unit whose parameters carry "chorus" ids).
    Rack name "Chorus".

    Besides the shared controls it has the pre-delay, reverb time, damping
    and width controls and the breathing squares of its visualiser, which a
    41 ms frame clock feeds with the unit's state.

    Threading: message thread only.
*/
class ChorusRack : public EffectRack
{
public:
    using Visualizer = ChorusVisualizer;

    /** Builds the rack from the unit's table, then what is its own. [message thread; allocates] */
    ChorusRack (juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** Stops the animation. [message thread] */
    ~ChorusRack() override;

    /** Hands the visualiser the unit's state and moves its breathing on;
        runs every 41 ms. [message thread; no allocation] */
    void tick();

    //==============================================================================
    // The unit's own controls, for the editor's tests.
    const Visualizer& getVisualizer() const noexcept { return visualizer; }
    RotaryKnob& getWidthKnob() noexcept { return widthKnob; }

private:
    Visualizer visualizer;
    RotaryKnob& widthKnob;
    juce::RangedAudioParameter* rateParameter = nullptr;
    juce::RangedAudioParameter* depthParameter = nullptr;
    juce::RangedAudioParameter* dampParameter = nullptr;
    juce::RangedAudioParameter* widthParameter = nullptr;
    std::unique_ptr<FrameClock> frameClock; // last: stops before anything it reads goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChorusRack)
};
} // namespace Gui
