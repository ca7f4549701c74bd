/*
 * Builds a film-strip knob or fader that is bound to one parameter, and picks the frame to draw
 * from the slider's value by the strip's rule. The public constructor delegates to the protected
 * one with a single-value bubble. The look draws each frame by calling back into drawFrame.
 */
#include "FilmStripSlider.h"

#include "FilmStripLookAndFeel.h"

namespace Gui
{
FilmStripSlider::FilmStripSlider (juce::AudioProcessorValueTreeState& state, std::optional<Artwork::Role> stripRole,
                                  juce::Slider::SliderStyle style, const juce::String& parameterId)
    : FilmStripSlider (state, stripRole, style, parameterId, NumberPopup::Layout::singleValue)
{
}

FilmStripSlider::FilmStripSlider (juce::AudioProcessorValueTreeState& state, std::optional<Artwork::Role> stripRole,
                                  juce::Slider::SliderStyle style, const juce::String& parameterId,
                                  std::optional<NumberPopup::Layout> bubble)
    : ControlSlider (bubble)
{
    // With no role, the strip stays invalid with zero frames and Rule::none, and frameShown
    // returns -1 before either is used.
    if (stripRole.has_value())
    {
        strip = Artwork::image (*stripRole);
        numFrames = Artwork::entry (*stripRole).numFrames;
        rule = Artwork::entry (*stripRole).rule;
    }

    setSliderStyle (style);
    // With no text box, the whole control is left for the frame, which matches the look's slider
    // layout.
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    attachment = SliderBinding::attach (state, parameterId, *this);
    useSharedLook<FilmStripLookAndFeel>();

    // Knobs turn by dragging wherever they are pressed; this is for the faders.
    setSliderSnapsToMousePosition (false);
}

int FilmStripSlider::frameShown() const
{
    if (! strip.isValid())
        return -1;

    return FilmStrip::frameFor (rule, FilmStrip::fractionOf (*this), numFrames);
}

void FilmStripSlider::drawFrame (juce::Graphics& g, juce::Rectangle<int> area) const
{
    FilmStrip::drawFrame (g, strip, numFrames, frameShown(), area);
}
} // namespace Gui
