#pragma once

#include "AnimatedPicture.h"

namespace Gui
{
/** What the reverb rack's picture shows, each a normalised parameter value (0 to 1). */
struct ChorusSettings
{
    bool isActive = false;  ///< the unit is not bypassed; nothing is drawn otherwise
    float rate = 0.0f;      ///< pre-delay: breathing speed
    float depth = 0.0f;     ///< reverb time: size of the squares
    float damp = 0.0f;      ///< damping: shrinks the inner square
    float width = 0.0f;     ///< stereo width: line thickness

    bool operator== (const ChorusSettings&) const;
    bool operator!= (const ChorusSettings& other) const { return ! (*this == other); }
};

/** Where the breathing stands: 0 to 10, growing or shrinking. */
struct ChorusBreath
{
    float phase = 0.0f;
    bool growing = true;

    bool operator!= (const ChorusBreath& other) const { return phase != other.phase || growing != other.growing; }
};

/** The reverb rack's picture: two nested rounded squares that breathe in and
    out. The reverb time sets their size, the damping pulls the inner one in,
    the width sets the line thickness and the pre-delay the breathing speed.

    Each tick moves the breathing on (see AnimatedPicture).

    Threading: message thread only.
*/
class ChorusVisualizer : public AnimatedPicture<ChorusSettings, ChorusBreath>
{
public:
    using Settings = ChorusSettings;
    using Breath = ChorusBreath;

    /** The two squares of one frame. */
    struct Squares
    {
        juce::Rectangle<float> inner, outer;
    };

    /** The squares drawn around the centre square for a component of the
        given width. [any thread; no allocation] */
    static Squares squaresFor (juce::Rectangle<float> centre, float componentWidth, const Settings&, Breath);

    /** The breathing one tick later: the phase moves on by the rate and turns
        back at 10. [any thread; no allocation] */
    static Breath advanced (Breath, float rate);

    /** [message thread] */
    Breath getBreath() const noexcept { return motion; }

    /** Draws the current frame over the parent's picture when opaque (see
        Backdrop); changes nothing. [message thread] */
    void paint (juce::Graphics& g) override;

    /** Puts the 5 x 5 centre square in the middle. [message thread] */
    void resized() override;

    /** The line colour. */
    static constexpr juce::uint32 lineColour = 0xfff8d1ff;

private:
    static float thicknessFor (const Settings&);
    juce::Rectangle<int> areaDrawn() const override;
    Breath motionAfterTick() const override;

    juce::Rectangle<float> centre;

    JUCE_LEAK_DETECTOR (ChorusVisualizer)
};
} // namespace Gui
