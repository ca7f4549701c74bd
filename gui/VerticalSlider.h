#pragma once

#include "FilmStripLookAndFeel.h"
#include "SliderBinding.h"
#include "ValuePopup.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** The randomize-speed fader of a rack: bound to one parameter, drawn as one frame of its fader strip,
    with a value bubble while the mouse is over it. A click on the track does
    not jump the value; a drag moves it by the distance dragged.

    Threading: message thread only; the binding brings parameter changes
    from other threads over asynchronously.
*/
class VerticalSlider : public juce::Slider
{
public:
    /** The only strip in use. */
    enum Type : int { randomizeSpeed = 0 };

    class VerticalSliderLookAndFeel : public FilmStripLookAndFeel
    {
    public:
        /** [message thread; may allocate] */
        explicit VerticalSliderLookAndFeel (Type type);

        /** Draws the frame the slider's value picks; the positions passed in are not used. [message thread] */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

        /** The whole slider is the slider area; there is no text box. [message thread] */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    using NumberPopup = ValuePopup;

    /** Builds the slider and binds it; an unknown id leaves it unbound. [message thread; allocates] */
    VerticalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId);

    /** Clears the look first. [message thread] */
    ~VerticalSlider() override;

    /** Shows the value bubble. [message thread] */
    void mouseEnter (const juce::MouseEvent&) override;

    /** Hides the value bubble. [message thread] */
    void mouseExit (const juce::MouseEvent&) override;

    /** The frame the slider shows now, -1 when it draws nothing. [message thread] */
    int frameShown() const { return lookAndFeel.frameFor (*this); }

    /** The value bubble. [message thread] */
    NumberPopup& getPopup() noexcept { return popup; }

private:
    std::unique_ptr<SliderBinding> attachment;
    VerticalSliderLookAndFeel lookAndFeel;
    NumberPopup popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSlider)
};
} // namespace Gui
