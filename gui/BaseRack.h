#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
class FxChainOrderer;

/** The base of every rack in the rack area: it carries the rack's name, the
    parameter state and the orderer that owns it, and turns a left-button drag
    sideways onto another column into a new chain order.

    The rack follows the mouse inside the orderer while it is held; the
    orderer moves the other racks out of its way and rewrites the order as
    the drag goes, so the chain follows the rack before it is released.

    Threading: message thread only.
*/
class BaseRack : public juce::Component
{
public:
    /** [message thread] */
    BaseRack (const juce::String& name, juce::AudioProcessorValueTreeState& apvts, FxChainOrderer& orderer);

    /** [message thread] */
    ~BaseRack() override;

    /** Starts a drag with the left button; a right-button press is ignored. [message thread] */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Moves the rack with the mouse and lets the orderer exchange it into the
        column under it. [message thread; allocates the order text] */
    void mouseDrag (const juce::MouseEvent& e) override;

    /** Drops the rack into its column when the mouse moved since the press. [message thread] */
    void mouseUp (const juce::MouseEvent& e) override;

    /** The rack name: "SamplePlayer", "BitCrusher", "Chorus", "Pumper" or "Wow". */
    const juce::String& getRackName() const noexcept { return name; }

    /** True from the first drag event to the release: the orderer's layout
        then leaves the rack where the mouse put it. [message thread] */
    bool isBeingDragged = false;

protected:
    juce::AudioProcessorValueTreeState& apvts;

private:
    const juce::String name;
    juce::ComponentDragger dragger;
    FxChainOrderer& orderer;
    bool dragStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseRack)
};
} // namespace Gui
