#pragma once

#include "FilmStripSlider.h"

namespace Gui
{
/** The randomize-speed fader of a rack, drawn from its fader strip. [message thread] */
class VerticalSlider : public FilmStripSlider
{
public:
    /** The only strip in use; any other type draws nothing. */
    enum Type : int { randomizeSpeed = 0 };

    using VerticalSliderLookAndFeel = FilmStripSliderLookAndFeel;

    /** Builds the slider and binds it; an unknown id leaves it unbound. [message thread; allocates] */
    VerticalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
        : FilmStripSlider (state, type == randomizeSpeed ? std::optional (Artwork::Role::verticalSlider) : std::nullopt,
                           juce::Slider::LinearVertical, parameterId)
    {
    }
};
} // namespace Gui
