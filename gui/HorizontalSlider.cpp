/*
 * Builds a horizontal rack fader as a film-strip slider. Only the rackFader type gets a strip; any
 * other type leaves the slider without one.
 */
#include "HorizontalSlider.h"

namespace Gui
{
namespace
{
    std::optional<Artwork::Role> stripFor (HorizontalSlider::Type type)
    {
        return type == HorizontalSlider::rackFader ? std::optional (Artwork::Role::horizontalSlider) : std::nullopt;
    }
} // namespace

HorizontalSlider::HorizontalSlider (juce::AudioProcessorValueTreeState& state, Type type, const juce::String& parameterId)
    : FilmStripSlider (state, stripFor (type), juce::Slider::LinearHorizontal, parameterId)
{
}
} // namespace Gui
