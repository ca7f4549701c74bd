#pragma once

#include "FilmStripSlider.h"

namespace Gui
{
/** A plainer knob: bound to one parameter, drawn from the small knob strip,
    with no value bubble.

    Threading: message thread only.
*/
class RotaryKnob1 : public FilmStripSlider
{
public:
    using RotaryKnobLookAndFeel1 = FilmStripLookAndFeel;

    /** Builds the knob and binds it; an unknown id leaves it unbound. [message thread; allocates] */
    RotaryKnob1 (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnob1)
};
} // namespace Gui
