#include "StateImageButton.h"

#include "StateImages.h"

namespace Gui
{
StateImageButton::StateImageButton()
    : juce::DrawableButton ("imageToggleButton", juce::DrawableButton::ImageFitted)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

std::optional<StateImageButton::StateDrawables> StateImageButton::cut (const std::optional<StateLayout>& layout)
{
    if (! layout.has_value())
        return std::nullopt;

    const auto picture = Artwork::image (layout->role);
    return StateDrawables { StateImages::cut (picture, layout->normal), StateImages::cut (picture, layout->lit) };
}
} // namespace Gui
