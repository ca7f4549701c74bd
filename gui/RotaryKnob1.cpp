/*
 * Builds a small-strip knob, passing nullopt as the last argument to the film-strip base.
 */
#include "RotaryKnob1.h"

namespace Gui
{
RotaryKnob1::RotaryKnob1 (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
    : FilmStripSlider (state, Artwork::Role::smallKnob, juce::Slider::RotaryHorizontalVerticalDrag, parameterId,
                       std::nullopt)
{
}
} // namespace Gui
