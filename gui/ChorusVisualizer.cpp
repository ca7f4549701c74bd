/*
 * Computes and draws the reverb rack's two breathing rounded squares. squaresFor turns the
 * settings and breath into inner and outer rectangles, advanced moves the breath on per tick, and
 * areaDrawn bounds both squares plus line width. paint first lays the parent's picture behind,
 * then draws around the centre square that resized places.
 */
#include "ChorusVisualizer.h"

#include "Backdrop.h"

namespace Gui
{
bool ChorusSettings::operator== (const ChorusSettings& other) const
{
    return isActive == other.isActive && rate == other.rate && depth == other.depth && damp == other.damp
           && width == other.width;
}

ChorusVisualizer::Squares ChorusVisualizer::squaresFor (juce::Rectangle<float> centre, float componentWidth,
                                                        const Settings& s, Breath breath)
{
    // Example, width 120, depth 0.5, damp 0.5, phase 5 growing: size 12, reach 17, innerSize 6,
    // travel 8.5, breathing 8.5; the inner square grows 14.5 round the centre, the outer grows 29
    // then shrinks 8.5.
    const auto size = 0.2f * componentWidth * s.depth;
    const auto reach = 5.0f + size;
    const auto innerSize = (1.0f - s.damp) * size;
    const auto travel = breath.phase * reach / 10.0f;
    const auto breathing = breath.growing ? travel : reach - travel;

    return { centre.expanded (innerSize).expanded (breathing),
             centre.expanded (size).expanded (reach).reduced (breathing) };
}

ChorusVisualizer::Breath ChorusVisualizer::advanced (Breath breath, float rate)
{
    breath.phase += rate;

    // The phase restarts at 0 rather than keeping the excess; a rate of 0 never turns the
    // breathing.
    if (breath.phase >= 10.0f)
    {
        breath.phase = 0.0f;
        breath.growing = ! breath.growing;
    }

    return breath;
}

float ChorusVisualizer::thicknessFor (const Settings& s)
{
    return 1.0f + 3.0f * s.width;
}

juce::Rectangle<int> ChorusVisualizer::areaDrawn() const
{
    if (! settings.isActive)
        return {};

    // Half the line and a pixel of smoothing lie outside the squares.
    const auto squares = squaresFor (centre, (float) getWidth(), settings, motion);
    return squares.inner.getUnion (squares.outer)
        .expanded (thicknessFor (settings) / 2.0f + 1.0f)
        .getSmallestIntegerContainer();
}

ChorusVisualizer::Breath ChorusVisualizer::motionAfterTick() const
{
    return advanced (motion, settings.rate);
}

void ChorusVisualizer::paint (juce::Graphics& g)
{
    Backdrop::paintParentBehind (*this, g);

    // The backdrop is painted even when bypassed, so the opaque component never shows stale
    // pixels.
    if (! settings.isActive)
        return;

    const auto squares = squaresFor (centre, (float) getWidth(), settings, motion);
    const auto thickness = thicknessFor (settings);

    g.setColour (juce::Colour (lineColour));
    g.drawRoundedRectangle (squares.inner, 2.0f, thickness);
    g.drawRoundedRectangle (squares.outer, 2.0f, thickness);
}

void ChorusVisualizer::resized()
{
    // In a 120 x 40 component the centre square sits at (57.5, 17.5).
    centre = { ((float) getWidth() - 5.0f) / 2.0f, ((float) getHeight() - 5.0f) / 2.0f, 5.0f, 5.0f };
}
} // namespace Gui
