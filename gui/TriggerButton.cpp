#include "TriggerButton.h"

namespace Gui
{
std::optional<TriggerButton::StateLayout> TriggerButton::layoutFor (Type type)
{
    using R = Artwork::Role;

    static constexpr R pictures[] {
        R::nextSampleButton,      // nextSample
        R::previousSampleButton,  // previousSample
        R::previousPresetButton,  // previousPreset
        R::nextPresetButton,      // nextPreset
        R::savePresetButton,      // savePreset
        R::deletePresetButton,    // deletePreset
        R::viewButton,            // rangeView
        R::spareButton            // spare
    };
    static_assert (std::size (pictures) == spare + 1);

    return layoutOf (pictures, type);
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
