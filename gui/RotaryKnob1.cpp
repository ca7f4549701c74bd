#include "RotaryKnob1.h"

#include "SliderBinding.h"

namespace Gui
{
RotaryKnob1::RotaryKnobLookAndFeel1::RotaryKnobLookAndFeel1()
    : FilmStripLookAndFeel (Artwork::Role::smallKnob)
{
}

void RotaryKnob1::RotaryKnobLookAndFeel1::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float,
                                                             float, float, juce::Slider& slider)
{
    drawFrame (g, slider, { 0, 0, width, height });
}

RotaryKnob1::RotaryKnob1 (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    attachment = SliderBinding::attach (state, parameterId, *this);
    setLookAndFeel (&lookAndFeel);
}

RotaryKnob1::~RotaryKnob1()
{
    setLookAndFeel (nullptr);
}
} // namespace Gui
