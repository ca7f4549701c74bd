/*
 * Maps a knob type to its film-strip picture and builds a knob from that strip. Types outside the
 * table get no strip, and the knob is still built and bound.
 */
#include "RotaryKnob.h"

namespace Gui
{
std::optional<Artwork::Role> RotaryKnob::stripFor (Type type)
{
    using R = Artwork::Role;

    // Switching on the int lets case labels cover the values 1 to 22 that the enum leaves unnamed.
    switch ((int) type)
    {
        case 0:  return R::editorKnob;
        case 1: case 2: case 3: case 4: case 15: return R::spareKnobNarrow;
        case 5: case 10: case 17: case 19: return R::spareKnobTall;
        case 6: case 7: case 8: case 9: return R::spareKnobWide;
        case 11: case 12: case 13: return R::smallKnob;
        case 14: return R::rackMixKnob;
        case 16: return R::shaperKnob;
        case 18: return R::spareKnobOdd;
        case 20: return R::editorCentreKnob;
        case 21: return R::editorLowPassKnob;
        case 22: return R::rackKnob;
        // Any value outside 0 to 22 lands here.
        default: return std::nullopt;
    }
}

RotaryKnob::RotaryKnob (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
    : FilmStripSlider (state, stripFor (type), juce::Slider::RotaryHorizontalVerticalDrag, parameterId)
{
}
} // namespace Gui
