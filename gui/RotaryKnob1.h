#pragma once

#include "FilmStripLookAndFeel.h"
#include "SliderBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** A plainer knob: bound to one parameter, drawn from the small knob strip,
    with no value bubble.

    Threading: message thread only.
*/
class RotaryKnob1 : public juce::Slider
{
public:
    class RotaryKnobLookAndFeel1 : public FilmStripLookAndFeel
    {
    public:
        /** [message thread; may allocate] */
        RotaryKnobLookAndFeel1();

        /** Draws the frame the knob's value picks. [message thread] */
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float startAngle, float endAngle, juce::Slider&) override;
    };

    /** Builds the knob and binds it; an unknown id leaves it unbound. [message thread; allocates] */
    RotaryKnob1 (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    /** Clears the look first. [message thread] */
    ~RotaryKnob1() override;

    /** The frame the knob shows now. [message thread] */
    int frameShown() const { return lookAndFeel.frameFor (*this); }

private:
    std::unique_ptr<SliderBinding> attachment;
    RotaryKnobLookAndFeel1 lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnob1)
};
} // namespace Gui
