#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The one look of every film-strip control, knob or fader: it asks the
    control for the frame its value picks and draws it over the whole
    control. A slider that is no film-strip control draws nothing.

    Threading: message thread only.
*/
class FilmStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Draws the knob's frame; the angles and position passed in are not used. [message thread] */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;

    /** Draws the fader's frame; the positions passed in are not used. [message thread] */
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;

    /** The whole control is the slider area; there is no text box. [message thread] */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

private:
    static void drawFrame (juce::Graphics&, juce::Slider&, int width, int height);
};
} // namespace Gui
