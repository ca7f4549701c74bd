#pragma once

#include "FilmStripSlider.h"

namespace Gui
{
/** A knob bound to one parameter, drawn as one frame of a knob strip, with a
    value bubble while the mouse is over it. Its type picks the strip and the
    rule that turns the value into a frame.

    Threading: message thread only; the binding brings parameter changes
    from other threads over asynchronously.
*/
class RotaryKnob : public FilmStripSlider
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

    using RotaryKnobLookAndFeel = FilmStripLookAndFeel;

    /** Builds the knob and binds it to the parameter; an unknown id leaves it
        unbound. [message thread; allocates] */
    RotaryKnob (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnob)
};
} // namespace Gui
