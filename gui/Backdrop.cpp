/*
 * Lets an opaque component paint its parent's own picture beneath itself, and lets a component cut
 * from its clip the pixels that opaque descendants of its transformed children will cover.
 * excludeOpaqueTransformedChildren picks each visible, fully opaque transformed child that is only
 * scaled or moved and hands it to excludeOpaqueInside. That function recurses through see-through
 * children, converting each child's bounds into the ancestor's coordinates and trimming them to
 * the parent's area, so each level stays inside the one above.
 */
#include "Backdrop.h"

#include <cmath>

namespace Gui
{
namespace
{
// With no rotation or shear terms a rectangle maps to an axis-aligned rectangle, so the converted
// bounds are exactly what the child covers and not a larger bounding box.
bool onlyScalesAndMoves (const juce::AffineTransform& t)
{
    return t.mat01 == 0.0f && t.mat10 == 0.0f;
}

/** The whole pixels of the area: the edges' partly covered pixels are left
    to the painting behind. */
juce::Rectangle<int> innerPixels (juce::Rectangle<float> area)
{
    // Edges round inwards: x 10.4 to 20.6 gives left 11 and right 20, width 9; an area inside one
    // pixel, x 3.2 to 3.8, gives left 4 and right 3, and the width is clamped to 0.
    const auto left = (int) std::ceil (area.getX());
    const auto top = (int) std::ceil (area.getY());
    const auto right = (int) std::floor (area.getRight());
    const auto bottom = (int) std::floor (area.getBottom());
    return { left, top, juce::jmax (0, right - left), juce::jmax (0, bottom - top) };
}

/** A child paints only inside its parents, so what it covers is cut to the
    parent's area, all in the ancestor's coordinates. */
void excludeOpaqueInside (const juce::Component& ancestor, const juce::Component& parent,
                          juce::Rectangle<float> parentArea, juce::Graphics& g)
{
    for (auto* child : parent.getChildren())
    {
        // A hidden, translucent, rotated or sheared child is skipped together with everything
        // inside it.
        if (! child->isVisible() || child->getAlpha() < 1.0f || ! onlyScalesAndMoves (child->getTransform()))
            continue;

        const auto area = ancestor.getLocalArea (child, child->getLocalBounds().toFloat()).getIntersection (parentArea);

        // An opaque child ends the descent with its whole pixels excluded; a see-through one is
        // searched with its trimmed area as the new bound, unless that area is empty.
        if (child->isOpaque())
            g.excludeClipRegion (innerPixels (area));
        else if (! area.isEmpty())
            excludeOpaqueInside (ancestor, *child, area, g);
    }
}
} // namespace

void Backdrop::paintParentBehind (juce::Component& child, juce::Graphics& g)
{
    auto* parent = child.getParentComponent();
    if (parent == nullptr || ! child.isOpaque())
        return;

    // The saved state restores the origin after the parent paints, so the child's own drawing is
    // not shifted.
    juce::Graphics::ScopedSaveState saved (g);
    // For a child at (45, 64), the parent's point (45, 64) lands on the child's (0, 0).
    g.setOrigin (-child.getPosition());
    parent->paint (g);
}

bool Backdrop::excludeOpaqueTransformedChildren (const juce::Component& component, juce::Graphics& g)
{
    // The transformed child itself is never excluded, even when opaque; only the components inside
    // it are.
    for (auto* child : component.getChildren())
        if (child->isVisible() && child->isTransformed() && child->getAlpha() >= 1.0f
            && onlyScalesAndMoves (child->getTransform()))
            excludeOpaqueInside (component, *child,
                                 component.getLocalArea (child, child->getLocalBounds().toFloat())
                                     .getIntersection (component.getLocalBounds().toFloat()),
                                 g);

    // Callers can skip all further painting when this is true.
    return g.isClipEmpty();
}
} // namespace Gui
