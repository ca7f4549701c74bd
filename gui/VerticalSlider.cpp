#include "VerticalSlider.h"

#include "SliderBinding.h"

namespace Gui
{
namespace
{
    std::optional<Artwork::Role> stripFor (VerticalSlider::Type type)
    {
        return type == VerticalSlider::randomizeSpeed ? std::optional (Artwork::Role::verticalSlider) : std::nullopt;
    }
} // namespace

VerticalSlider::VerticalSliderLookAndFeel::VerticalSliderLookAndFeel (Type type)
    : FilmStripLookAndFeel (stripFor (type))
{
}

void VerticalSlider::VerticalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int width, int height,
                                                              float, float, float, juce::Slider::SliderStyle,
                                                              juce::Slider& slider)
{
    drawFrame (g, slider, { 0, 0, width, height });
}

juce::Slider::SliderLayout VerticalSlider::VerticalSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

VerticalSlider::VerticalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
    : lookAndFeel (type),
      popup (*this, NumberPopup::Layout::singleValue)
{
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    attachment = SliderBinding::attach (state, parameterId, *this);
    setLookAndFeel (&lookAndFeel);
    setSliderSnapsToMousePosition (false);
}

VerticalSlider::~VerticalSlider()
{
    setLookAndFeel (nullptr);
}

void VerticalSlider::mouseEnter (const juce::MouseEvent&)
{
    popup.show();
}

void VerticalSlider::mouseExit (const juce::MouseEvent&)
{
    popup.hide();
}
} // namespace Gui
