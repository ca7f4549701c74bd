#pragma once

#include "FilmStripLookAndFeel.h"
#include "SliderBinding.h"
#include "ValuePopup.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** A linear fader drawn as one frame of its strip: bound to one parameter,
    with a value bubble while the mouse is over it. A click on the track does
    not jump the value; a drag moves it by the distance dragged. The
    horizontal and vertical faders are this with their own strips.

    Threading: message thread only; the binding brings parameter changes
    from other threads over asynchronously.
*/
class FilmStripSlider : public juce::Slider
{
public:
    class FilmStripSliderLookAndFeel : public FilmStripLookAndFeel
    {
    public:
        /** [message thread; may allocate] */
        explicit FilmStripSliderLookAndFeel (std::optional<Artwork::Role> stripRole);

        /** Draws the frame the slider's value picks; the positions passed in are not used. [message thread] */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

        /** The whole slider is the slider area; there is no text box. [message thread] */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    using NumberPopup = ValuePopup;

    /** Builds the slider and binds it; an unknown id leaves it unbound. [message thread; allocates] */
    FilmStripSlider (juce::AudioProcessorValueTreeState& state, std::optional<Artwork::Role> strip,
                     juce::Slider::SliderStyle style, const juce::String& parameterId);

    /** Clears the look first. [message thread] */
    ~FilmStripSlider() override;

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
    FilmStripSliderLookAndFeel lookAndFeel;
    NumberPopup popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripSlider)
};
} // namespace Gui
