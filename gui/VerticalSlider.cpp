/*
 * Builds the vertical fader as a linear vertical film-strip slider, picking its strip from the
 * type.
 */
#include "VerticalSlider.h"

namespace Gui
{
namespace
{
    std::optional<Artwork::Role> stripFor (VerticalSlider::Type type)
    {
        // Only randomizeSpeed gets the fader strip; any other type passes no strip.
        return type == VerticalSlider::randomizeSpeed ? std::optional (Artwork::Role::verticalSlider) : std::nullopt;
    }
} // namespace

VerticalSlider::VerticalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
    : FilmStripSlider (state, stripFor (type), juce::Slider::LinearVertical, parameterId)
{
}
} // namespace Gui
