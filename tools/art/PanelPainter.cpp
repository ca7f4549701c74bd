/*
 * Paints the editor and rack backgrounds by scaling fixed design-grid coordinates to the target
 * area. paintEditor maps a 1066 by 528 grid and paintRack a 210 by 400 grid, each through its own
 * x and y factors. Both lay down a panelLight-to-panel gradient first, then seeded streaks from
 * paintGrain, then darker bays, legends and screws, so each later fill sits over the earlier ones.
 * Every control legend goes through paintLegend at the one shared legendHeight scaled by sy, and
 * each group box goes through paintGroup, which takes sy as its scale for corners, stroke and
 * caption.
 */
#include "PanelPainter.h"

#include "Palette.h"

#include "gui/RackLayout.h"

namespace
{
// Every control's legend, the editor's and the racks', in one size.
constexpr float legendHeight = Gui::RackLayout::legendHeight;

// A legend under one control: x is the control's left edge in editor design units, and text is
// centred under the 38-unit-wide control.
struct KnobLegend
{
    float x;
    const char* text;
};

// The master section's knobs and switches stand at these x positions of the
// editor's design grid (38 units wide, their tops at y 475 or 484).
constexpr KnobLegend bottomLegends[] {
    { 172, "AMOUNT" }, { 417, "HP" }, { 462, "LP" }, { 592, "FREQ" }, { 642, "Q" },
    { 692, "GAIN" }, { 946, "X-OVER" }, { 999, "WIDTH" }
};

// Drawn at design y 49, in the strip just above the top bar's amber rule.
constexpr KnobLegend topLegends[] { { 229, "IN" }, { 279, "OUT" }, { 328, "MIX" } };
} // namespace

void PanelPainter::paintEditor (juce::Graphics& g, juce::Rectangle<float> area)
{

    // Per-axis scale factors: a 533 by 264 area gives sx 0.5 and sy 0.5, so design x 172 lands at
    // 86.
    const auto sx = area.getWidth() / 1066.0f;
    const auto sy = area.getHeight() / 528.0f;
    // Only scales a design rectangle and adds no offset, so positions are measured from the
    // graphics context's origin, not from area's top-left.
    const auto at = [sx, sy] (float x, float y, float w, float h) { return juce::Rectangle<float> (x * sx, y * sy, w * sx, h * sy); };

    g.setGradientFill (juce::ColourGradient (Palette::panelLight, area.getTopLeft(), Palette::panel, area.getBottomLeft(), false));
    g.fillRect (area);
    // A fixed seed of 7 gives the editor the same grain on every paint.
    paintGrain (g, area, 7);

    // Top bar, rack bay and master strip.
    g.setColour (Palette::deepest.withAlpha (0.55f));
    // A 58-unit top bar, then a bay 408 units tall from y 58 whose groove-coloured inner fill is
    // inset 4 units.
    g.fillRect (at (0, 0, 1066, 58));
    g.fillRoundedRectangle (at (4, 58, 1058, 408), 6.0f * sx);
    g.setColour (Palette::groove);
    g.fillRoundedRectangle (at (8, 62, 1050, 400), 4.0f * sx);
    g.setColour (Palette::amber.withAlpha (0.5f));
    // Drawn after the top bar so the 1-unit amber rule at y 57 lies over that bar's bottom edge.
    g.fillRect (at (0, 57, 1066, 1));

    paintLegend (g, "FERRAWN", at (62, 14, 150, 30), 22.0f * sy, Palette::cream);
    paintLegend (g, "LO-FI TEXTURE", at (62, 38, 150, 12), 7.0f * sy, Palette::amber);

    // The 50-unit box starts 6 units left of the control, so its centre is x + 19, the middle of a
    // 38-unit control.
    for (const auto& l : topLegends)
        paintLegend (g, l.text, at (l.x - 6, 49, 50, 9), legendHeight * sy, Palette::creamDim);

    g.setColour (Palette::groove);
    g.fillRoundedRectangle (at (752, 17, 136, 29), 3.0f * sx);
    // Right of the meters: their left end lies beside the preset bar's delete button.
    paintLegend (g, "L", at (888, 20, 12, 12), legendHeight * sy, Palette::creamDim);
    paintLegend (g, "R", at (888, 31, 12, 12), legendHeight * sy, Palette::creamDim);
    paintLegend (g, "INFO", at (900, 1, 53, 10), 6.5f * sy, Palette::creamDim);

    paintGroup (g, at (62, 468, 158, 56), "COMP", sy);
    paintGroup (g, at (306, 468, 434, 56), "EQUALISER", sy);
    paintGroup (g, at (802, 468, 246, 56), "SPACE", sy);

    // A 60-unit box from x - 11 is also centred on x + 19.
    for (const auto& l : bottomLegends)
        paintLegend (g, l.text, at (l.x - 11, 514, 60, 9), legendHeight * sy, Palette::creamDim);

    // One screw at each corner of the master strip, with the radius scaled by sy.
    for (const auto& p : { juce::Point<float> (8, 470), { 8, 518 }, { 1058, 470 }, { 1058, 518 } })
        paintScrew (g, { p.x * sx, p.y * sy }, 4.0f * sy);
}

void PanelPainter::paintRack (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, juce::Colour accent,
                              const std::vector<Legend>& legends)
{
    const auto sx = area.getWidth() / 210.0f;
    const auto sy = area.getHeight() / 400.0f;
    // The rack body is inset 2 design units on each side, so the outline and rounding stay inside
    // area.
    const auto body = area.reduced (2.0f * sx, 2.0f * sy);

    g.setGradientFill (juce::ColourGradient (Palette::panelLight, body.getTopLeft(), Palette::panel, body.getBottomLeft(), false));
    g.fillRoundedRectangle (body, 8.0f * sx);
    // Seeding with the name's hash gives each rack its own grain, the same on every run for the
    // same name.
    paintGrain (g, body, name.hashCode());

    auto header = body.withHeight (40.0f * sy);
    g.setColour (Palette::deepest.withAlpha (0.5f));
    g.fillRoundedRectangle (header, 8.0f * sx);
    g.setColour (accent);
    // removeFromBottom shortens header by the 2-unit accent stripe.
    g.fillRect (header.removeFromBottom (2.0f * sy));
    // Uses a fresh 40-unit strip, because header has just lost its bottom 2 units.
    paintLegend (g, name, body.withHeight (40.0f * sy), 15.0f * sy, Palette::cream);

    g.setColour (Palette::bodyLight.withAlpha (0.6f));
    g.drawRoundedRectangle (body, 8.0f * sx, 1.5f * sx);

    // Unlike paintEditor, these screw positions are offset by area's origin; their radius follows
    // sx.
    for (const auto& p : { juce::Point<float> (10, 392), { 200, 392 } })
        paintScrew (g, { area.getX() + p.x * sx, area.getY() + p.y * sy }, 3.5f * sx);

    // In the type and colour of the editor's own legends.
    for (const auto& l : legends)
        paintLegend (g, l.text, l.box.transformedBy (juce::AffineTransform::scale (sx, sy).translated (area.getPosition())),
                     legendHeight * sy, Palette::creamDim);
}

// Fixed pixel insets, radii and strokes that do not scale with area: a lighter 4-pixel outer ring
// with a 2-pixel dark ring inside it.
void PanelPainter::paintRackFrame (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (Palette::bodyLight);
    g.drawRoundedRectangle (area.reduced (3.0f), 14.0f, 4.0f);
    g.setColour (Palette::deepest);
    g.drawRoundedRectangle (area.reduced (7.0f), 12.0f, 2.0f);
}

void PanelPainter::paintGrain (juce::Graphics& g, juce::Rectangle<float> area, int seed)
{
    // A fixed seed keeps the art the same on every run; long faint streaks
    // read as brushed, well-worn metal and compress well.
    juce::Random random (seed);
    // One streak per 3 pixels of height, so a 528-pixel area gets 176 streaks.
    const auto lines = (int) (area.getHeight() / 3.0f);

    for (int i = 0; i < lines; ++i)
    {
        const auto y = area.getY() + random.nextFloat() * area.getHeight();
        // Streaks start in the left 80 percent and span 10 to 50 percent of the width;
        // getIntersection clips any that run past area.
        const auto x = area.getX() + random.nextFloat() * area.getWidth() * 0.8f;
        const auto w = area.getWidth() * (0.1f + 0.4f * random.nextFloat());
        // Each streak is randomly light or dark at 2.5 percent opacity.
        g.setColour ((random.nextBool() ? Palette::cream : Palette::deepest).withAlpha (0.025f));
        g.fillRect (juce::Rectangle<float> (x, y, w, 1.0f).getIntersection (area));
    }
}

void PanelPainter::paintScrew (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    // The screw head is a square of side 2 * radius, centred on centre.
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (Palette::creamDim, head.getTopLeft(), Palette::bodyDark, head.getBottomRight(), false));
    g.fillEllipse (head);
    g.setColour (Palette::deepest);
    // A tilted slot about 1.5 radii long, stroked at least 1 pixel wide.
    g.drawLine ({ centre.translated (-radius * 0.7f, radius * 0.3f), centre.translated (radius * 0.7f, -radius * 0.3f) },
                juce::jmax (1.0f, radius * 0.3f));
}

void PanelPainter::paintLegend (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height,
                                juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (juce::Font (height));
    g.drawText (text, box, juce::Justification::centred, false);
}

void PanelPainter::paintGroup (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& caption, float scale)
{
    g.setColour (Palette::deepest.withAlpha (0.35f));
    g.fillRoundedRectangle (box, 5.0f * scale);
    g.setColour (Palette::bodyLight.withAlpha (0.5f));
    g.drawRoundedRectangle (box, 5.0f * scale, 1.0f * scale);
    g.setColour (Palette::amber);
    g.setFont (juce::Font (7.0f * scale));
    // The caption sits left-aligned in an 11-unit strip at the box's top, inset 6 units from each
    // side.
    g.drawText (caption, box.withHeight (11.0f * scale).reduced (6.0f * scale, 0.0f), juce::Justification::centredLeft, false);
}
