#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's size rule: between half and twice the design size, at the
    design's aspect ratio.

    How a size at that ratio is found depends on who asks. While the user
    drags the editor's corner, JUCE's rule applies: the side dragged further
    leads. Any other request, which is a host sizing the editor to its own
    window, gets the largest size at that ratio that fits inside what the host
    offers (never more than twice the design size), so the whole editor shows.
    A host that offers less than half the design size gets that smaller size.

    Threading: message thread only.
*/
class EditorSizeConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    /** Limits and aspect ratio for the given design size. */
    EditorSizeConstrainer (int designWidth, int designHeight);

    /** The largest size at the design's ratio inside the given one, capped at
        the maximum; a size already at that ratio (within a pixel) is kept as
        it is. [any thread; no allocation] */
    juce::Point<int> sizeFittingInside (int width, int height) const;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
    void resizeStart() override;
    void resizeEnd() override;

private:
    bool userIsDragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorSizeConstrainer)
};
