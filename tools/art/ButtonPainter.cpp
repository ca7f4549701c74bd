/*
 * Paints one state of a button face: a lamp on its own, or a shadowed plate with a symbol or text
 * legend in amber when lit and dim cream when not. paint chooses between these paths, and
 * paintSymbol draws each symbol inside a centred square, handing power and dice to their own
 * helpers. Sizes and stroke widths scale from the area's height or smaller side, with minimums so
 * small buttons keep visible lines.
 */
#include "ButtonPainter.h"

#include "Palette.h"

void ButtonPainter::paint (juce::Graphics& g, juce::Rectangle<float> area, const Face& face, bool lit)
{
    // A lamp face has no plate; the lamp is the whole picture.
    if (face.symbol == Symbol::lamp)
    {
        paintLamp (g, area, lit);
        return;
    }

    paintPlate (g, area, lit);
    // The symbol is inset by 18% of the height on every side: a 40-pixel-high button leaves a
    // 25.6-pixel-high symbol area.
    paintSymbol (g, area.reduced (area.getHeight() * 0.18f), face, lit ? Palette::amber : Palette::creamDim);
}

void ButtonPainter::paintPlate (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    // The plate sits at least 1 pixel inside the area, and its corners are rounded by at most 6
    // pixels or a fifth of its height.
    const auto plate = area.reduced (juce::jmax (1.0f, area.getHeight() * 0.05f));
    const auto corner = juce::jmin (6.0f, plate.getHeight() * 0.2f);

    g.setColour (Palette::deepest);
    // Drawn first and one pixel lower, this dark copy shows only as a shadow along the plate's
    // bottom edge.
    g.fillRoundedRectangle (plate.translated (0.0f, 1.0f), corner);
    // The lit plate shades from the darker panel tone, the unlit one from panelLight, both to
    // bodyDark at the bottom.
    g.setGradientFill (juce::ColourGradient (lit ? Palette::panel : Palette::panelLight, plate.getTopLeft(),
                                             Palette::bodyDark, plate.getBottomLeft(), false));
    g.fillRoundedRectangle (plate, corner);
    // The rim is amber on a lit plate and bodyLight otherwise, at 70% opacity.
    g.setColour ((lit ? Palette::amber : Palette::bodyLight).withAlpha (0.7f));
    g.drawRoundedRectangle (plate.reduced (0.5f), corner, 1.0f);
}

void ButtonPainter::paintSymbol (juce::Graphics& g, juce::Rectangle<float> area, const Face& face, juce::Colour colour)
{
    g.setColour (colour);
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    const auto square = area.withSizeKeepingCentre (side, side);
    // Strokes are 14% of the square's side but never under 1.5 pixels: a 20-pixel side gives 2.8.
    const auto stroke = juce::jmax (1.5f, side * 0.14f);
    const auto c = square.getCentre();

    switch (face.symbol)
    {
        case Symbol::power:      paintPower (g, square, colour); break;
        case Symbol::dice:       paintDice (g, square, colour); break;
        // Plus is two bars crossing at the centre, each 70% of the side long; minus is the
        // horizontal one alone.
        case Symbol::plus:       g.fillRect (square.withSizeKeepingCentre (side * 0.7f, stroke));
                                 g.fillRect (square.withSizeKeepingCentre (stroke, side * 0.7f)); break;
        case Symbol::minus:      g.fillRect (square.withSizeKeepingCentre (side * 0.7f, stroke)); break;
        case Symbol::info:
            // The info mark is a dot near the top of the square and a stem set below its centre.
            g.fillEllipse (juce::Rectangle<float> (stroke * 1.2f, stroke * 1.2f).withCentre ({ c.x, square.getY() + side * 0.18f }));
            g.fillRect (juce::Rectangle<float> (stroke, side * 0.5f).withCentre ({ c.x, c.y + side * 0.16f }));
            break;
        case Symbol::arrowLeft:
        case Symbol::arrowRight:
        {
            // Arrows are sized from the whole area, not the square, so a wide button gets a wider
            // arrow.
            const auto w = area.getWidth() * 0.5f;
            const auto h = area.getHeight() * 0.5f;
            const auto dir = face.symbol == Symbol::arrowLeft ? -1.0f : 1.0f;
            juce::Path arrow;
            // dir puts the tip on the pointing side at 0.6 of the half-width from the centre and
            // the base on the other side.
            arrow.addTriangle (c.x + dir * w * 0.6f, c.y, c.x - dir * w * 0.6f, c.y - h * 0.7f, c.x - dir * w * 0.6f, c.y + h * 0.7f);
            g.fillPath (arrow);
            break;
        }
        case Symbol::legend:
            g.setFont (juce::Font (area.getHeight() * 0.62f));
            // One line of text, which drawFittedText may squeeze horizontally down to 60% before
            // shrinking the font.
            g.drawFittedText (face.legend, area.toNearestInt(), juce::Justification::centred, 1, 0.6f);
            break;
        // Lamps are painted by paint itself and never reach here.
        case Symbol::lamp: break;
    }
}

void ButtonPainter::paintLamp (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    // The bezel is 86% of the smaller side, and the lens sits inside it by 16% of that size.
    const auto side = juce::jmin (area.getWidth(), area.getHeight()) * 0.86f;
    const auto bezel = area.withSizeKeepingCentre (side, side);
    const auto lens = bezel.reduced (side * 0.16f);

    g.setGradientFill (juce::ColourGradient (Palette::bodyLight, bezel.getTopLeft(), Palette::bodyDark, bezel.getBottomRight(), false));
    g.fillEllipse (bezel);

    if (lit)
    {
        // A radial gradient from cream just up and left of the lens centre to amber at its bottom
        // right, so the lit lens looks glowing.
        g.setGradientFill (juce::ColourGradient (Palette::cream, lens.getCentre().translated (-side * 0.1f, -side * 0.1f),
                                                 Palette::amber, lens.getBottomRight(), true));
    }
    else
    {
        g.setColour (Palette::amberDim);
    }

    g.fillEllipse (lens);
    g.setColour (Palette::deepest.withAlpha (0.7f));
    g.drawEllipse (lens, juce::jmax (1.0f, side * 0.04f));
}

void ButtonPainter::paintPower (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto c = area.getCentre();
    const auto r = area.getWidth() * 0.36f;
    const auto stroke = juce::jmax (1.5f, area.getWidth() * 0.1f);
    juce::Path ring;
    // The ring leaves a 0.7-radian gap either side of the top for the stem, and its centre is
    // lowered by a tenth of the radius.
    ring.addCentredArc (c.x, c.y + r * 0.1f, r, r, 0.0f, 0.7f, juce::MathConstants<float>::twoPi - 0.7f, true);
    g.setColour (colour);
    g.strokePath (ring, juce::PathStrokeType (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The stem runs from just above the ring down to the centre, through the gap.
    g.drawLine ({ c.x, c.y - r * 1.1f, c.x, c.y }, stroke);
}

void ButtonPainter::paintDice (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto face = area.reduced (area.getWidth() * 0.08f);
    g.setColour (colour);
    g.drawRoundedRectangle (face, face.getWidth() * 0.2f, juce::jmax (1.0f, face.getWidth() * 0.08f));
    const auto pip = face.getWidth() * 0.16f;

    // Three pips on the diagonal, as on the three face of a die.
    for (const auto& at : { face.getRelativePoint (0.28f, 0.28f), face.getCentre(), face.getRelativePoint (0.72f, 0.72f) })
        g.fillEllipse (juce::Rectangle<float> (pip, pip).withCentre (at));
}
