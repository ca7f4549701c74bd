#include "TriggerButton.h"

#include "StateImages.h"

namespace Gui
{
std::optional<TriggerButton::StateLayout> TriggerButton::layoutFor (Type type)
{
    using R = Artwork::Role;
    using Rect = juce::Rectangle<int>;

    switch (type)
    {
        case nextSample:     return StateLayout { R::nextSampleButton, Rect (0, 0, 49, 57), Rect (0, 57, 49, 57) };
        case previousSample: return StateLayout { R::previousSampleButton, Rect (0, 0, 49, 57), Rect (0, 57, 49, 57) };
        case previousPreset: return StateLayout { R::previousPresetButton, Rect (0, 0, 14, 19), Rect (0, 19, 14, 19) };
        case nextPreset:     return StateLayout { R::nextPresetButton, Rect (0, 0, 14, 19), Rect (0, 19, 14, 19) };
        case savePreset:     return StateLayout { R::savePresetButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) };
        case deletePreset:   return StateLayout { R::deletePresetButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) };
        case rangeView:      return StateLayout { R::viewButton, Rect (0, 0, 24, 24), Rect (0, 24, 24, 24) };
        case spare:          return StateLayout { R::spareButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) };
    }

    return std::nullopt;
}

TriggerButton::TriggerButton (Type type)
    : juce::DrawableButton ("imageToggleButton", juce::DrawableButton::ImageFitted)
{
    if (const auto layout = layoutFor (type))
    {
        const auto picture = Artwork::image (layout->role);
        const auto normal = StateImages::cut (picture, layout->normal);
        const auto pressed = StateImages::cut (picture, layout->pressed);

        // No hover image: the normal one shows while hovering. The pressed
        // one also shows while the owner holds the button on (a view switch
        // showing its state). The button keeps copies.
        setImages (normal.get(), nullptr, pressed.get(), nullptr, pressed.get(), nullptr, pressed.get());
    }

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setClickingTogglesState (false);
}

TriggerButton::~TriggerButton() = default;
} // namespace Gui
