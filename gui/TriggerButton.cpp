#include "TriggerButton.h"

namespace Gui
{
std::optional<TriggerButton::StateLayout> TriggerButton::layoutFor (Type type)
{
    using R = Artwork::Role;
    using Rect = juce::Rectangle<int>;

    static const StateLayout table[] {
        { R::nextSampleButton, Rect (0, 0, 49, 57), Rect (0, 57, 49, 57) },     // nextSample
        { R::previousSampleButton, Rect (0, 0, 49, 57), Rect (0, 57, 49, 57) }, // previousSample
        { R::previousPresetButton, Rect (0, 0, 14, 19), Rect (0, 19, 14, 19) }, // previousPreset
        { R::nextPresetButton, Rect (0, 0, 14, 19), Rect (0, 19, 14, 19) },     // nextPreset
        { R::savePresetButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) },   // savePreset
        { R::deletePresetButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) }, // deletePreset
        { R::viewButton, Rect (0, 0, 24, 24), Rect (0, 24, 24, 24) },           // rangeView
        { R::spareButton, Rect (0, 0, 151, 69), Rect (0, 84, 151, 69) }         // spare
    };

    static_assert (std::size (table) == spare + 1);
    return rowFor (table, type);
}

TriggerButton::TriggerButton (Type type)
{
    // No hover image: the normal one shows while hovering. The lit one shows
    // while pressed and also while the owner holds the button on (a view
    // switch showing its state). The button keeps copies.
    if (const auto images = cut (layoutFor (type)))
        setImages (images->normal.get(), nullptr, images->lit.get(), nullptr, images->lit.get(), nullptr,
                   images->lit.get());

    setClickingTogglesState (false);
}

TriggerButton::~TriggerButton() = default;
} // namespace Gui
