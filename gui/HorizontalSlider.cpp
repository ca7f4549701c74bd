#include "HorizontalSlider.h"

#include "SliderBinding.h"

namespace Gui
{
namespace
{
    std::optional<Artwork::Role> stripFor (HorizontalSlider::Type type)
    {
        return type == HorizontalSlider::rackFader ? std::optional (Artwork::Role::horizontalSlider) : std::nullopt;
    }
} // namespace

HorizontalSlider::HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel (Type type)
    : FilmStripLookAndFeel (stripFor (type))
{
}

void HorizontalSlider::HorizontalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int width, int height,
                                                              float, float, float, juce::Slider::SliderStyle,
                                                              juce::Slider& slider)
{
    drawFrame (g, slider, { 0, 0, width, height });
}

juce::Slider::SliderLayout HorizontalSlider::HorizontalSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

HorizontalSlider::HorizontalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
    : lookAndFeel (type),
      popup (*this, NumberPopup::Layout::singleValue)
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    attachment = SliderBinding::attach (state, parameterId, *this);
    setLookAndFeel (&lookAndFeel);
    setSliderSnapsToMousePosition (false);
}

HorizontalSlider::~HorizontalSlider()
{
    setLookAndFeel (nullptr);
}

void HorizontalSlider::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    popup.show();
}

void HorizontalSlider::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    popup.hide();
}
} // namespace Gui
