/*
 * Paints one frame of a knob for a value p between 0 and 1, turning a pointer and a value arc
 * through the same 270-degree sweep. paint sizes a square knob area, optionally splits off a
 * readout bar below it, then layers the scale ticks, value arc and body, or only the arc and
 * pointer for a plain style. Each helper maps p through angleFor, which clamps it, so out-of-range
 * values draw at the ends.
 */
#include "KnobPainter.h"

#include "Palette.h"

namespace
{
// The knob turns through 270 degrees, from lower left to lower right.
constexpr float startAngle = -0.75f * juce::MathConstants<float>::pi;
constexpr float endAngle = 0.75f * juce::MathConstants<float>::pi;

float angleFor (double p)
{
    // p is clamped first: 0 gives -0.75 pi at lower left, 0.5 gives 0 at the top, 1 gives 0.75 pi
    // at lower right.
    return startAngle + (float) juce::jlimit (0.0, 1.0, p) * (endAngle - startAngle);
}
} // namespace

void KnobPainter::paint (juce::Graphics& g, juce::Rectangle<float> area, double p, const Style& style)
{
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    auto knobArea = area.withSizeKeepingCentre (side, side);

    // Only an area over 8% taller than wide gets a bar: removeFromTop takes the knob square off
    // the top and leaves the rest of area for the bar, so 40 by 60 becomes a 40 by 40 knob over a
    // 40 by 20 bar.
    if (area.getHeight() > area.getWidth() * 1.08f && style.showsReadoutBar)
    {
        knobArea = area.removeFromTop (area.getWidth()).reduced (0.0f);
        paintReadoutBar (g, area, p, style.accent);
    }

    const auto centre = knobArea.getCentre();
    const auto radius = knobArea.getWidth() * 0.5f;

    // The plain style draws no scale or body, only the value arc and a pointer.
    if (style.plain)
    {
        paintArc (g, centre, radius * 0.8f, p, style);
        paintPointer (g, centre, radius * 0.64f, p);
        return;
    }

    // The scale sits outside the arc, and the body inside it.
    paintScale (g, centre, radius * 0.96f);
    paintArc (g, centre, radius * 0.8f, p, style);
    paintBody (g, centre, radius * 0.64f, p);
}

void KnobPainter::paintScale (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    constexpr int ticks = 11;
    g.setColour (Palette::creamDim.withAlpha (0.7f));

    for (int i = 0; i < ticks; ++i)
    {
        // Eleven ticks at every tenth of the sweep, 27 degrees apart, at both ends included.
        const auto angle = angleFor (i / (double) (ticks - 1));
        const auto outer = centre.getPointOnCircumference (radius, angle);
        const auto inner = centre.getPointOnCircumference (radius * 0.9f, angle);
        g.drawLine ({ inner, outer }, juce::jmax (1.0f, radius * 0.04f));
    }
}

void KnobPainter::paintArc (juce::Graphics& g, juce::Point<float> centre, float radius, double p, const Style& style)
{
    const auto thickness = juce::jmax (2.0f, radius * 0.14f);
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, endAngle, true);
    g.setColour (Palette::groove);
    g.strokePath (track, stroke);

    // A fromCentre arc starts at the top, so it grows left or right of the middle; jmin and jmax
    // put its ends in increasing order either way.
    const auto from = style.fromCentre ? 0.0f : startAngle;
    const auto to = angleFor (p);

    // Nothing is drawn over the track when the value arc has no length, as at p = 0 for an
    // ordinary knob or p = 0.5 for a centred one.
    if (std::abs (to - from) < 0.001f)
        return;

    juce::Path value;
    value.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, juce::jmin (from, to), juce::jmax (from, to), true);
    g.setColour (style.accent);
    g.strokePath (value, stroke);
}

void KnobPainter::paintBody (juce::Graphics& g, juce::Point<float> centre, float radius, double p)
{
    const auto body = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    g.setColour (Palette::deepest.withAlpha (0.6f));
    // A slightly larger, lowered dark ellipse under the body acts as its shadow.
    g.fillEllipse (body.translated (0.0f, radius * 0.08f).expanded (radius * 0.04f));

    // Flat tones rather than gradients: they look like turned bakelite and
    // keep the strips small.
    g.setColour (Palette::bodyDark);
    g.fillEllipse (body);
    g.setColour (Palette::bodyLight);
    // A lighter ellipse moved up and left over the dark one leaves a dark rim at the lower right.
    g.fillEllipse (body.reduced (radius * 0.04f).translated (-radius * 0.03f, -radius * 0.05f));

    g.setColour (Palette::panel);
    g.fillEllipse (body.reduced (radius * 0.16f));
    g.setColour (Palette::bodyLight.withAlpha (0.5f));
    g.drawEllipse (body.reduced (radius * 0.16f), juce::jmax (1.0f, radius * 0.04f));

    // The pointer spans this full body radius, from 30% to 92% of it.
    paintPointer (g, centre, radius, p);
}

void KnobPainter::paintPointer (juce::Graphics& g, juce::Point<float> centre, float radius, double p)
{
    const auto angle = angleFor (p);
    g.setColour (Palette::cream);
    g.drawLine ({ centre.getPointOnCircumference (radius * 0.3f, angle),
                  centre.getPointOnCircumference (radius * 0.92f, angle) },
                juce::jmax (1.5f, radius * 0.12f));
}

void KnobPainter::paintReadoutBar (juce::Graphics& g, juce::Rectangle<float> area, double p, juce::Colour accent)
{
    // The bar spans 60% of the width and is at most 6 pixels high; its filled part is the clamped
    // fraction of that width.
    auto bar = area.withSizeKeepingCentre (area.getWidth() * 0.6f, juce::jmin (6.0f, area.getHeight() * 0.5f));
    g.setColour (Palette::groove);
    g.fillRoundedRectangle (bar, bar.getHeight() * 0.5f);
    g.setColour (accent);
    g.fillRoundedRectangle (bar.withWidth (bar.getWidth() * (float) juce::jlimit (0.0, 1.0, p)), bar.getHeight() * 0.5f);
}
