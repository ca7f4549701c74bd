/*
 * Sets up the shared drawable button with a pointing-hand cursor. It also holds the table that
 * maps each two-state picture to the rectangles of its normal and lit halves. cut takes a
 * looked-up layout and turns both rectangles into drawables cut from that role's picture.
 */
#include "StateImageButton.h"

#include "StateImages.h"

namespace Gui
{
StateImageButton::StateImageButton()
    : juce::DrawableButton ("imageToggleButton", juce::DrawableButton::ImageFitted)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

std::optional<StateImageButton::StateLayout> StateImageButton::layoutOf (Artwork::Role role)
{
    using R = Artwork::Role;
    using Rect = juce::Rectangle<int>;

    // Each rectangle is x, y, width, height inside the role's picture. A row may put the normal
    // half below the lit one: for bypassSwitch, the rest image is the 57×51 block from y 51 and
    // the lit image is the top one. Rectangles reaching past the picture are clipped later by
    // StateImages::cut.
    static const StateLayout layouts[] {
        { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) },
        { R::bypassSwitch, Rect (0, 51, 57, 102), Rect (0, 0, 57, 51) },
        { R::powerSwitch, Rect (0, 63, 133, 62), Rect (0, 0, 133, 62) },
        { R::syncSwitch, Rect (0, 0, 119, 69), Rect (0, 69, 119, 69) },
        { R::tapeSwitchFirst, Rect (0, 0, 57, 51), Rect (0, 51, 57, 51) },
        { R::tapeSwitchSecond, Rect (0, 51, 57, 51), Rect (0, 0, 57, 51) },
        { R::masterSwitch, Rect (0, 0, 68, 68), Rect (0, 68, 68, 68) },
        { R::infoSwitch, Rect (0, 0, 50, 50), Rect (0, 50, 50, 50) },
        { R::nextSampleButton, Rect (0, 0, 49, 57), Rect (0, 57, 49, 57) },
        { R::previousSampleButton, Rect (0, 0, 49, 57), Rect (0, 57, 49, 57) },
        { R::previousPresetButton, Rect (0, 0, 14, 19), Rect (0, 19, 14, 19) },
        { R::nextPresetButton, Rect (0, 0, 14, 19), Rect (0, 19, 14, 19) },
        { R::savePresetButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) },
        { R::deletePresetButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) },
        { R::spareButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) },
        { R::viewButton, Rect (0, 0, 24, 24), Rect (0, 24, 24, 24) }
    };

    // The first row with the role wins; a role absent from the table gives nothing.
    for (const auto& layout : layouts)
        if (layout.role == role)
            return layout;

    return std::nullopt;
}

std::optional<StateImageButton::StateDrawables> StateImageButton::cut (const std::optional<StateLayout>& layout)
{
    if (! layout.has_value())
        return std::nullopt;

    // The picture is fetched once and both halves are cut from it.
    const auto picture = Artwork::image (layout->role);
    return StateDrawables { StateImages::cut (picture, layout->normal), StateImages::cut (picture, layout->lit) };
}
} // namespace Gui
