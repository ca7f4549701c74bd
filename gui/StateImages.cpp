/*
 * Wraps the part of a picture inside a rectangle in a DrawableImage. An invalid picture still
 * yields an empty drawable, never null.
 */
#include "StateImages.h"

namespace Gui
{
std::unique_ptr<juce::Drawable> StateImages::cut (const juce::Image& picture, juce::Rectangle<int> area)
{
    auto drawable = std::make_unique<juce::DrawableImage>();

    if (picture.isValid())
        drawable->setImage (picture.getClippedImage (area.getIntersection (picture.getBounds())));

    return drawable;
}
} // namespace Gui
