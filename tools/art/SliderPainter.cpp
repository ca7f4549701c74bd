/*
 * Draws fader, level-meter and two-thumb-slider pictures from a fraction p or a set of flags,
 * filling each shape back to front: groove, lit part, tick marks, then cap. The horizontal and
 * vertical faders share paintFaderCap, which draws a drop shadow, a shaded body and a cream grip
 * line crossing the direction of travel. The meter, span bar and thumb are drawn independently of
 * each other and use only Palette colours.
 */
#include "SliderPainter.h"

#include "Palette.h"

void SliderPainter::paintHorizontalFader (juce::Graphics& g, juce::Rectangle<float> area, double p)
{
    // The cap is 55 percent as wide as the area is high; the travel is inset by half a cap plus 2
    // pixels, so the cap stays inside area at p 0 and p 1. A 20-pixel-high area gives an 11-pixel
    // cap and a 7.5-pixel inset.
    const auto capWidth = area.getHeight() * 0.55f;
    const auto travel = area.reduced (capWidth * 0.5f + 2.0f, 0.0f);
    const auto track = travel.withSizeKeepingCentre (travel.getWidth(), area.getHeight() * 0.14f);
    // p is not clamped: p 0.5 on a travel of 100 starting at 10 puts the cap at x 60.
    const auto x = travel.getX() + travel.getWidth() * (float) p;

    g.setColour (Palette::groove);
    g.fillRoundedRectangle (track, track.getHeight() * 0.5f);
    g.setColour (Palette::amber);
    // The lit part runs from the left end to the cap.
    g.fillRoundedRectangle (track.withRight (x), track.getHeight() * 0.5f);

    g.setColour (Palette::creamDim.withAlpha (0.6f));
    // Eleven ticks along the top edge, at 0, 10, up to 100 percent of the travel.
    for (int i = 0; i <= 10; ++i)
    {
        const auto tx = travel.getX() + travel.getWidth() * (float) i / 10.0f;
        g.fillRect (juce::Rectangle<float> (tx - 0.5f, area.getY() + 2.0f, 1.0f, area.getHeight() * 0.16f));
    }

    paintFaderCap (g, juce::Rectangle<float> (capWidth, area.getHeight() * 0.62f).withCentre ({ x, area.getCentreY() }), false);
}

void SliderPainter::paintVerticalFader (juce::Graphics& g, juce::Rectangle<float> area, double p)
{
    const auto capHeight = area.getWidth() * 0.45f;
    const auto travel = area.reduced (0.0f, capHeight * 0.5f + 2.0f);
    const auto track = travel.withSizeKeepingCentre (area.getWidth() * 0.14f, travel.getHeight());
    // Measured up from the bottom: p 0 puts the cap at the bottom and p 1 at the top.
    const auto y = travel.getBottom() - travel.getHeight() * (float) p;

    g.setColour (Palette::groove);
    g.fillRoundedRectangle (track, track.getWidth() * 0.5f);
    g.setColour (Palette::amber);
    // The lit part runs from the cap down to the bottom.
    g.fillRoundedRectangle (track.withTop (y), track.getWidth() * 0.5f);

    g.setColour (Palette::creamDim.withAlpha (0.6f));
    for (int i = 0; i <= 10; ++i)
    {
        const auto ty = travel.getY() + travel.getHeight() * (float) i / 10.0f;
        // Matching ticks on both sides, each 18 percent of the width and 3 pixels in from the
        // edge.
        g.fillRect (juce::Rectangle<float> (area.getX() + 3.0f, ty - 0.5f, area.getWidth() * 0.18f, 1.0f));
        g.fillRect (juce::Rectangle<float> (area.getRight() - 3.0f - area.getWidth() * 0.18f, ty - 0.5f,
                                            area.getWidth() * 0.18f, 1.0f));
    }

    paintFaderCap (g, juce::Rectangle<float> (area.getWidth() * 0.62f, capHeight).withCentre ({ area.getCentreX(), y }), true);
}

void SliderPainter::paintFaderCap (juce::Graphics& g, juce::Rectangle<float> cap, bool vertical)
{
    g.setColour (Palette::deepest.withAlpha (0.6f));
    // The shadow is the cap shifted 1.5 pixels down and is drawn first, so the body covers all of
    // it except the bottom lip.
    g.fillRoundedRectangle (cap.translated (0.0f, 1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient (Palette::bodyLight, cap.getTopLeft(), Palette::bodyDark,
                                             cap.getBottomRight(), false));
    g.fillRoundedRectangle (cap, 3.0f);
    g.setColour (Palette::cream);

    // The grip line crosses the travel: a vertical fader gets a horizontal bar 80 percent of the
    // cap's width and at least 1.5 pixels thick.
    if (vertical)
        g.fillRect (cap.withSizeKeepingCentre (cap.getWidth() * 0.8f, juce::jmax (1.5f, cap.getHeight() * 0.12f)));
    else
        g.fillRect (cap.withSizeKeepingCentre (juce::jmax (1.5f, cap.getWidth() * 0.12f), cap.getHeight() * 0.8f));
}

void SliderPainter::paintMeter (juce::Graphics& g, juce::Rectangle<float> area, double p)
{
    constexpr int lamps = 24;
    const auto slot = area.reduced (2.0f, area.getHeight() * 0.2f);
    const auto pitch = slot.getWidth() / (float) lamps;
    // Rounded to whole lamps: p 0.5 lights 12 of the 24 and p 1 lights all of them.
    const auto lit = juce::roundToInt (p * lamps);

    g.setColour (Palette::groove);
    g.fillRoundedRectangle (area.reduced (0.0f, area.getHeight() * 0.1f), 3.0f);

    for (int i = 0; i < lamps; ++i)
    {
        // Each lamp is 1.5 pixels narrower than its pitch, leaving a gap between lamps.
        const auto lamp = juce::Rectangle<float> (slot.getX() + i * pitch + 0.5f, slot.getY(), pitch - 1.5f, slot.getHeight());
        // Colour zones: lamps 21 to 23 are oxide, 16 to 20 amber and 0 to 15 olive.
        const auto hot = i >= lamps - 3 ? Palette::oxide : (i >= lamps - 8 ? Palette::amber : Palette::olive);
        g.setColour (i < lit ? hot : Palette::unlit);
        g.fillRoundedRectangle (lamp, 1.0f);
    }
}

void SliderPainter::paintSpanBar (juce::Graphics& g, juce::Rectangle<float> area, bool vertical)
{
    // The band keeps the middle 40 percent across the slider's direction.
    const auto band = vertical ? area.reduced (area.getWidth() * 0.3f, 0.0f) : area.reduced (0.0f, area.getHeight() * 0.3f);
    g.setColour (Palette::amber.withAlpha (0.35f));
    g.fillRect (band);
    g.setColour (Palette::amber);

    if (vertical)
    {
        // A vertical band gets 2-pixel edges on its left and right, a horizontal one on its top
        // and bottom.
        g.fillRect (band.withWidth (2.0f));
        g.fillRect (band.withLeft (band.getRight() - 2.0f));
    }
    else
    {
        g.fillRect (band.withHeight (2.0f));
        g.fillRect (band.withTop (band.getBottom() - 2.0f));
    }
}

void SliderPainter::paintThumb (juce::Graphics& g, juce::Rectangle<float> area, bool pointsDown)
{
    // The cap is inset 12 percent on every side, leaving room for its 1.5-pixel shadow.
    const auto cap = area.reduced (area.getWidth() * 0.12f, area.getHeight() * 0.12f);
    g.setColour (Palette::deepest.withAlpha (0.5f));
    g.fillRoundedRectangle (cap.translated (0.0f, 1.5f), cap.getHeight() * 0.25f);
    g.setGradientFill (juce::ColourGradient (Palette::cream, cap.getTopLeft(), Palette::brass, cap.getBottomRight(), false));
    g.fillRoundedRectangle (cap, cap.getHeight() * 0.25f);

    juce::Path notch;
    const auto c = cap.getCentre();
    const auto s = cap.getHeight() * 0.22f;

    // pointsDown gives a triangle with its tip below the centre; otherwise the tip points right.
    if (pointsDown)
        notch.addTriangle (c.x - s, c.y - s * 0.5f, c.x + s, c.y - s * 0.5f, c.x, c.y + s * 0.7f);
    else
        notch.addTriangle (c.x - s * 0.5f, c.y - s, c.x - s * 0.5f, c.y + s, c.x + s * 0.7f, c.y);

    // The notch uses the panel colour, so it reads as cut into the cream cap.
    g.setColour (Palette::panel);
    g.fillPath (notch);
}
