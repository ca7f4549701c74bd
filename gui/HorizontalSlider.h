#pragma once

#include "FilmStripSlider.h"

namespace Gui
{
/** A horizontal fader of a rack, drawn from its fader strip. [message thread] */
class HorizontalSlider : public FilmStripSlider
{
public:
    /** The only strip in use; any other type draws nothing. */
    enum Type : int { rackFader = 0 };

    using HorizontalSliderLookAndFeel = FilmStripSliderLookAndFeel;

    /** Builds the slider and binds it; an unknown id leaves it unbound. [message thread; allocates] */
    HorizontalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
        : FilmStripSlider (state, type == rackFader ? std::optional (Artwork::Role::horizontalSlider) : std::nullopt,
                           juce::Slider::LinearHorizontal, parameterId)
    {
    }
};
} // namespace Gui
