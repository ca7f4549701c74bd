/*
 * Adds an optional value bubble to a juce::Slider, shown on mouse enter and hidden on exit.
 */
#include "ControlSlider.h"

namespace Gui
{
ControlSlider::ControlSlider (std::optional<NumberPopup::Layout> bubble)
{
    if (bubble.has_value())
        popup.emplace (*this, *bubble);
}

ControlSlider::~ControlSlider()
{
    // The destructor body runs before the look member is released, so the slider stops using the
    // look before dropping its share.
    setLookAndFeel (nullptr);
}

void ControlSlider::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);

    if (popup.has_value())
        popup->show();
}

void ControlSlider::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);

    if (popup.has_value())
        popup->hide();
}

ControlSlider::NumberPopup& ControlSlider::getPopup() noexcept
{
    jassert (popup.has_value());
    return *popup;
}
} // namespace Gui
