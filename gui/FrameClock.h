#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Gui
{
/** Calls back once a period, for a component's animation or polling.

    While the component is on screen the calls ride on the window's own
    display-refresh callbacks, which JUCE runs for every window anyway, so an
    open editor's animations and meters wake the process no more often than
    an empty window does; a call is made on the first refresh at or after it
    is due, and the periods average out to the one asked for. Clocks of one
    period come due together, so the components they animate repaint in
    the same refresh, as one window paint. A component
    with no window yet (or no display, as in tests) gets the calls from a
    timer instead.

    Threading: message thread only.
*/
class FrameClock : private juce::Timer,
                   private juce::ComponentListener
{
public:
    /** Starts calling onFrame every periodMs for the component, which must
        outlive the clock. [message thread] */
    FrameClock (juce::Component& component, int periodMs, std::function<void()> onFrame);

    /** Stops the calls. [message thread] */
    ~FrameClock() override;

    /** True while the calls come from the display's refreshes. [message thread] */
    bool followsDisplay() const noexcept;

    /** What a display refresh at the given time does: calls back when a frame
        is due. [message thread] */
    void refreshAt (double nowMs);

private:
    void timerCallback() override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void chooseSource();

    juce::Component& component;
    const int periodMs;
    std::function<void()> onFrame;
    double nextFrameMs = 0.0;
    juce::VBlankAttachment refreshes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrameClock)
};
} // namespace Gui
