#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** A film strip: N equal frames stacked top to bottom in one picture, frame 0
    at the top. Knobs, linear sliders and meters all show one frame of a strip,
    chosen by a rule from a value's plain fraction of its range.

    Written once here so that every control cuts and picks frames the same way,
    and so that the art generator draws frame f as the value that picks it.

    Threading: pure functions, safe on any thread; drawFrame is for the
    message thread like any painting. None of them allocates.
*/
class FilmStrip
{
public:
    /** How a value picks a frame. */
    enum class Rule
    {
        none,        ///< a single picture, no frames
        roundedUp,   ///< ceil ((N - 2) p): the last frame is never shown, anything above zero shows frame 1 or more
        truncated,   ///< floor ((N - 1) p): the last frame only at the maximum
        centreOut,   ///< frame 0 at the middle, 1 .. (N - 2) / 2 leftwards, above that rightwards
        level        ///< min (N - 1, int (max (0, v) N)) for a meter level v
    };

    /** The frame a fraction p (0 to 1 of the range, or a meter level) picks
        from a strip of numFrames; -1 when nothing should be drawn (p is not a
        number, no frames). Fractions outside 0 to 1 show the nearest end.
        [any thread; no allocation] */
    static int frameFor (Rule rule, double p, int numFrames) noexcept;

    /** The fraction that frame f pictures: the art generator draws this value
        into frame f. [any thread; no allocation] */
    static double fractionShownBy (Rule rule, int frame, int numFrames) noexcept;

    /** The slider's value as a plain fraction of its range, without the
        range's skew, so a skewed frequency turns the picture in proportion to
        its plain value. [message thread; no allocation] */
    static double fractionOf (const juce::Slider& slider) noexcept;

    /** Source rectangle of frame f: rows f H / N to f H / N + H / N, whole
        numbers rounded down, so strips whose height is no multiple of N still
        cut the same way everywhere. [any thread; no allocation] */
    static juce::Rectangle<int> frameArea (int stripWidth, int stripHeight, int numFrames, int frame) noexcept;

    /** Draws frame f of the strip stretched into the area; draws nothing for
        a null strip or a frame of -1. [message thread; no allocation] */
    static void drawFrame (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame,
                           juce::Rectangle<int> area);
};
} // namespace Gui
