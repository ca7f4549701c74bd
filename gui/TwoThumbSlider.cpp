/*
 * Sets up a two-thumb slider with no text box and no jump to a click, and leaves the parameter
 * binding to its TwoParameterBinding member.
 */
#include "TwoThumbSlider.h"

namespace Gui
{
TwoThumbSlider::TwoThumbSlider (juce::AudioProcessorValueTreeState& stateToUse, juce::Slider::SliderStyle style,
                                std::optional<NumberPopup::Layout> bubble)
    : ControlSlider (bubble),
      state (stateToUse)
{
    setSliderStyle (style);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 10, 10);
    setSliderSnapsToMousePosition (false);
}

void TwoThumbSlider::setParams (const juce::String& lowId, const juce::String& highId)
{
    binding.bind (state, lowId, highId);
}
} // namespace Gui
