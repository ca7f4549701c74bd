#pragma once

#include "Artwork.h"
#include "ControlSlider.h"
#include "SliderBinding.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
class FilmStripLookAndFeel;

/** A knob or fader drawn as one frame of its strip, the frame its value picks
    by the strip's rule: bound to one parameter, with a value bubble while the
    mouse is over it (unless built without one). A click on a fader's track
    does not jump the value; a drag moves it by the distance dragged. The
    knobs and the horizontal and vertical faders are this with their own
    strips and styles; all of them share one look.

    Threading: message thread only; the binding brings parameter changes
    from other threads over asynchronously.
*/
class FilmStripSlider : public ControlSlider
{
public:
    using FilmStripSliderLookAndFeel = FilmStripLookAndFeel;

    /** Builds the control with a value bubble and binds it; an unknown id
        leaves it unbound. [message thread; allocates] */
    FilmStripSlider (juce::AudioProcessorValueTreeState& state, std::optional<Artwork::Role> strip,
                     juce::Slider::SliderStyle style, const juce::String& parameterId);

    /** The frame the control shows now, -1 when it draws nothing. [message thread] */
    int frameShown() const;

    /** Draws the frame shown now stretched into the area; nothing without a strip. [message thread] */
    void drawFrame (juce::Graphics& g, juce::Rectangle<int> area) const;

protected:
    /** As above, with a bubble of the layout or none. [message thread; allocates] */
    FilmStripSlider (juce::AudioProcessorValueTreeState& state, std::optional<Artwork::Role> strip,
                     juce::Slider::SliderStyle style, const juce::String& parameterId,
                     std::optional<NumberPopup::Layout> bubble);

private:
    std::unique_ptr<SliderBinding> attachment;
    juce::Image strip;
    int numFrames = 0;
    FilmStrip::Rule rule = FilmStrip::Rule::none;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripSlider)
};
} // namespace Gui
