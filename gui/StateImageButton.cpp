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
    auto layout = [role] (Rect normal, Rect lit) { return StateLayout { role, normal, lit }; };

    switch (role)
    {
        case R::spareSwitch:          return layout (Rect (0, 72, 68, 144), Rect (0, 0, 68, 72));
        case R::bypassSwitch:         return layout (Rect (0, 51, 57, 102), Rect (0, 0, 57, 51));
        case R::powerSwitch:          return layout (Rect (0, 63, 133, 62), Rect (0, 0, 133, 62));
        case R::syncSwitch:           return layout (Rect (0, 0, 119, 69), Rect (0, 69, 119, 69));
        case R::tapeSwitchFirst:      return layout (Rect (0, 0, 57, 51), Rect (0, 51, 57, 51));
        case R::tapeSwitchSecond:     return layout (Rect (0, 51, 57, 51), Rect (0, 0, 57, 51));
        case R::masterSwitch:         return layout (Rect (0, 0, 68, 68), Rect (0, 68, 68, 68));
        case R::infoSwitch:           return layout (Rect (0, 0, 50, 50), Rect (0, 50, 50, 50));
        case R::nextSampleButton:
        case R::previousSampleButton: return layout (Rect (0, 0, 49, 57), Rect (0, 57, 49, 57));
        case R::previousPresetButton:
        case R::nextPresetButton:     return layout (Rect (0, 0, 14, 19), Rect (0, 19, 14, 19));
        case R::savePresetButton:
        case R::deletePresetButton:
        case R::spareButton:          return layout (Rect (0, 0, 151, 69), Rect (0, 84, 151, 69));
        case R::viewButton:           return layout (Rect (0, 0, 24, 24), Rect (0, 24, 24, 24));
        default:                      return std::nullopt;
    }
}

std::optional<StateImageButton::StateDrawables> StateImageButton::cut (const std::optional<StateLayout>& layout)
{
    if (! layout.has_value())
        return std::nullopt;

    const auto picture = Artwork::image (layout->role);
    return StateDrawables { StateImages::cut (picture, layout->normal), StateImages::cut (picture, layout->lit) };
}
} // namespace Gui
