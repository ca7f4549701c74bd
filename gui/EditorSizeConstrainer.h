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

    A host that keeps its window as it is when the editor asks for a smaller
    one (an LV2 host embedding the editor through suil) would otherwise size
    the editor straight back to that window. For such a host the constrainer
    keeps the user's size: the host's window makes the editor smaller to fit,
    never larger than the size the user last gave it with the corner (or that
    it opened at).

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

    /** Whether a host's request is capped at the user's own size (see above). [message thread] */
    void setKeepsUserSize (bool shouldKeep) noexcept { keepsUserSize = shouldKeep; }

    /** The size the user chose: set where the editor opens, and by each drag
        of its corner. [message thread] */
    void setUserSize (juce::Point<int> size) noexcept { userSize = size; }
    juce::Point<int> getUserSize() const noexcept { return userSize; }

    /** True from the press on the editor's corner to its release. [message thread] */
    bool isUserResizing() const noexcept { return userIsDragging; }

    /** Marks the requests made while it lives as the user's own drag of the
        corner; every other request is the host's. [message thread] */
    class ScopedUserRequest
    {
    public:
        explicit ScopedUserRequest (EditorSizeConstrainer& c) : scope (c.userIsAsking, true) {}

    private:
        const juce::ScopedValueSetter<bool> scope;
    };

    /** Takes the requests made while it lives as they are: the editor's own
        round trip through the host's window. [message thread] */
    class ScopedPassThrough
    {
    public:
        explicit ScopedPassThrough (EditorSizeConstrainer& c) : scope (c.passesThrough, true) {}

    private:
        const juce::ScopedValueSetter<bool> scope;
    };

    /** Called when the user lets go of the corner. [message thread] */
    std::function<void()> onResizeEnd;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
    void resizeStart() override;
    void resizeEnd() override;

private:
    bool userIsDragging = false;
    bool userIsAsking = false;
    bool keepsUserSize = false;
    bool passesThrough = false;
    juce::Point<int> userSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorSizeConstrainer)
};
