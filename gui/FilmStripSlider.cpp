#include "FilmStripSlider.h"

namespace Gui
{
FilmStripSlider::FilmStripSliderLookAndFeel::FilmStripSliderLookAndFeel (std::optional<Artwork::Role> stripRole)
    : FilmStripLookAndFeel (stripRole)
{
}

void FilmStripSlider::FilmStripSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int width, int height,
                                                                     float, float, float, juce::Slider::SliderStyle,
                                                                     juce::Slider& slider)
{
    drawFrame (g, slider, { 0, 0, width, height });
}

juce::Slider::SliderLayout FilmStripSlider::FilmStripSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

FilmStripSlider::FilmStripSlider (juce::AudioProcessorValueTreeState& state, std::optional<Artwork::Role> strip,
                                  juce::Slider::SliderStyle style, const juce::String& parameterId)
    : lookAndFeel (strip),
      popup (*this, NumberPopup::Layout::singleValue)
{
    setSliderStyle (style);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    attachment = SliderBinding::attach (state, parameterId, *this);
    setLookAndFeel (&lookAndFeel);
    setSliderSnapsToMousePosition (false);
}

FilmStripSlider::~FilmStripSlider()
{
    setLookAndFeel (nullptr);
}

void FilmStripSlider::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    popup.show();
}

void FilmStripSlider::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    popup.hide();
}
} // namespace Gui
