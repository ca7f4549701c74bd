#pragma once

#include "AnimatedPicture.h"

namespace Gui
{
/** What the wow rack's picture shows, each a normalised parameter value (0 to 1). */
struct WowSettings
{
    bool isActive = false;   ///< the unit is not bypassed; nothing is drawn otherwise
    float drift = 0.0f;      ///< scroll speed
    float variance = 0.0f;   ///< part of the height
    float rate = 0.0f;       ///< cycles across the width
    float depth = 0.0f;      ///< part of the height

    bool operator== (const WowSettings&) const;
    bool operator!= (const WowSettings& other) const { return ! (*this == other); }
};

/** The wow rack's picture: a sine wave under a triangular envelope. Its
    height follows the wow depth and variance, its number of cycles the wow
    rate, and it scrolls at a speed set by the wow drift.

    Each tick scrolls the wave on (see AnimatedPicture); the motion is the
    scroll phase.

    Threading: message thread only.
*/
class WowVisualizer : public AnimatedPicture<WowSettings, float>
{
public:
    using Settings = WowSettings;

    /** The wave's drawing area inside a component of the given size: a 5-pixel
        margin on every side. */
    struct Strip
    {
        int width = 0;    ///< W: the component's width less 10, at least 0
        int height = 0;   ///< H: the component's height less 10, at least 0
        int middle = 5;   ///< the wave's rest line: H / 2 + 5
    };

    /** [any thread; no allocation] */
    static Strip stripFor (int componentWidth, int componentHeight);

    /** The wave's height at column i of the strip (1 to W - 1), measured from
        the rest line downwards. [any thread; no allocation] */
    static float offsetAt (int i, Strip strip, const Settings& s, float phase);

    /** The wave as drawn: from (0, middle) through (i + 5, middle + offset)
        for every column i. [message thread; allocates] */
    static juce::Path wavePath (Strip strip, const Settings& s, float phase);

    /** The scroll one tick later: moved on by the drift, back to 0 at 10.
        [any thread; no allocation] */
    static float advanced (float phase, float drift);

    /** [message thread] */
    float getPhase() const noexcept { return motion; }

    /** Draws the current frame over the parent's picture when opaque (see
        Backdrop); changes nothing. [message thread; allocates the path] */
    void paint (juce::Graphics& g) override;

    /** The line colour. */
    static constexpr juce::uint32 lineColour = 0xffc6ffc1;

    /** The line width. */
    static constexpr float lineWidth = 5.0f;

private:
    juce::Rectangle<int> areaDrawn() const override;
    float motionAfterTick() const override;

    JUCE_LEAK_DETECTOR (WowVisualizer)
};
} // namespace Gui
