#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The size limits a host reads from the plug-in's own window.

    An LV2 host that embeds the plug-in's X11 window through suil (jalv.gtk3,
    Ardour) takes the window's WM_NORMAL_HINTS minimum as the least size of its
    own window, and where the window names none, the size the plug-in last
    asked for: an editor once enlarged could then never be made smaller again.
    JUCE rewrites these hints on every resize of such a window with its
    position and size only, so they are written again after each one.

    The hints name the least and the largest size, and the largest as the
    base size too, which suil reports as the natural one. Sizes are in the
    window's own (physical) pixels.

    Threading: message thread only.
*/
class HostWindowHints
{
public:
    struct Limits
    {
        juce::Point<int> minimum, maximum;
    };

    /** Names the given least and largest sizes in the hints of the peer's
        window; false where the peer has no X11 window. [message thread] */
    static bool publish (juce::ComponentPeer& peer, const Limits& limits);

    /** The least and largest sizes the peer's window names, if it names
        both. [message thread] */
    static std::optional<Limits> read (juce::ComponentPeer& peer);
};
