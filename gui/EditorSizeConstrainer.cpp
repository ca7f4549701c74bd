#include "EditorSizeConstrainer.h"

#include <cmath>

EditorSizeConstrainer::EditorSizeConstrainer (int designWidth, int designHeight)
{
    setSizeLimits (designWidth / 2, designHeight / 2, designWidth * 2, designHeight * 2);
    setFixedAspectRatio ((double) ((float) designWidth / (float) designHeight));
}

juce::Point<int> EditorSizeConstrainer::sizeFittingInside (int width, int height) const
{
    const auto ratio = getFixedAspectRatio();
    width = juce::jlimit (1, getMaximumWidth(), width);
    height = juce::jlimit (1, getMaximumHeight(), height);

    // Within a pixel of the ratio is the rounding of a size at the ratio.
    if (std::abs ((double) width / ratio - (double) height) < 1.0)
        return { width, height };

    // Too wide: the height leads; too tall: the width does. Rounded so that
    // the picture at the width's scale stays inside.
    if ((double) width > (double) height * ratio)
        return { juce::jmax (1, (int) std::floor ((double) height * ratio)), height };

    return { width, juce::jmax (1, (int) std::ceil ((double) width / ratio)) };
}

void EditorSizeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                         const juce::Rectangle<int>& limits, bool isStretchingTop,
                                         bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    if (passesThrough)
        return;

    // A host that keeps its window also offers it during the user's drag:
    // there only the corner's own requests are the user's.
    const bool usersRequest = keepsUserSize ? userIsAsking : userIsDragging;

    if (usersRequest)
    {
        ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                                 isStretchingBottom, isStretchingRight);

        if (keepsUserSize)
            userSize = { bounds.getWidth(), bounds.getHeight() };

        return;
    }

    auto size = sizeFittingInside (bounds.getWidth(), bounds.getHeight());

    // Both at the design's ratio: the user's size, where narrower, also fits.
    if (keepsUserSize && userSize.x > 0 && size.x > userSize.x)
        size = userSize;

    bounds.setSize (size.x, size.y);
}

void EditorSizeConstrainer::resizeStart()
{
    userIsDragging = true;
}

void EditorSizeConstrainer::resizeEnd()
{
    userIsDragging = false;

    if (onResizeEnd != nullptr)
        onResizeEnd();
}
