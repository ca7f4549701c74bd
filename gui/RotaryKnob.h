#pragma once

#include "FilmStripLookAndFeel.h"
#include "SliderBinding.h"
#include "ValuePopup.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** A knob bound to one parameter, drawn as one frame of a knob strip, with a
    value bubble while the mouse is over it. Its type picks the strip and the
    rule that turns the value into a frame.

    Threading: message thread only; the binding brings parameter changes
    from other threads over asynchronously.
*/
class RotaryKnob : public juce::Slider
{
public:
    enum Type : int
    {
        editor        = 0,
        small         = 11,
        rackMix       = 14,
        shaper        = 16,
        centreOut     = 20,
        editorLowPass = 21,
        rack          = 22
        // 1 to 10, 12, 13, 15 and 17 to 19 pick strips no control uses.
    };

    /** The strip of a type; nothing for a type outside 0 to 22, whose knob
        works but draws nothing. [any thread; no allocation] */
    static std::optional<Artwork::Role> stripFor (Type type);

    class RotaryKnobLookAndFeel : public FilmStripLookAndFeel
    {
    public:
        /** [message thread; may allocate] */
        explicit RotaryKnobLookAndFeel (Type type);

        /** Draws the frame the knob's value picks; the angles passed in are not used. [message thread] */
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float startAngle, float endAngle, juce::Slider&) override;
    };

    using NumberPopup = ValuePopup;

    /** Builds the knob and binds it to the parameter; an unknown id leaves it
        unbound. [message thread; allocates] */
    RotaryKnob (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId);

    /** Clears the look first: it is a member and goes before the slider. [message thread] */
    ~RotaryKnob() override;

    /** Shows the value bubble. [message thread] */
    void mouseEnter (const juce::MouseEvent&) override;

    /** Hides the value bubble. [message thread] */
    void mouseExit (const juce::MouseEvent&) override;

    /** The frame the knob shows now, -1 when it draws nothing. [message thread] */
    int frameShown() const { return lookAndFeel.frameFor (*this); }

    /** The value bubble. [message thread] */
    NumberPopup& getPopup() noexcept { return popup; }

private:
    std::unique_ptr<SliderBinding> attachment;
    RotaryKnobLookAndFeel lookAndFeel;
    NumberPopup popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnob)
};
} // namespace Gui
