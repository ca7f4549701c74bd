/*
 * Sends every slider draw, rotary or linear, to the film-strip control itself, which draws its
 * frame over the full width and height. A slider of any other class draws nothing, because the
 * cast fails.
 */
#include "FilmStripLookAndFeel.h"

#include "FilmStripSlider.h"

namespace Gui
{
void FilmStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float,
                                             juce::Slider& slider)
{
    drawFrame (g, slider, width, height);
}

void FilmStripLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int width, int height, float, float, float,
                                             juce::Slider::SliderStyle, juce::Slider& slider)
{
    drawFrame (g, slider, width, height);
}

juce::Slider::SliderLayout FilmStripLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    // Only the slider bounds are set and the text-box bounds stay empty, so the frame fills the
    // whole component.
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

void FilmStripLookAndFeel::drawFrame (juce::Graphics& g, juce::Slider& slider, int width, int height)
{
    if (auto* control = dynamic_cast<FilmStripSlider*> (&slider))
        control->drawFrame (g, { 0, 0, width, height });
}
} // namespace Gui
