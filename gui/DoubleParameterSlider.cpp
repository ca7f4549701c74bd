/*
 * Builds the vertical two-thumb band slider. Three free functions give the shared look its bar
 * area, its thumb areas and the thumbs' travel; the constructor sets the range and a 0.4 skew,
 * then takes the look shared by all band sliders.
 */
#include "DoubleParameterSlider.h"

namespace Gui
{
namespace
{
    constexpr int thumbSize = 23;

    juce::Rectangle<float> bandBarArea (int width, int, float minPos, float maxPos)
    {
        // The bar runs from 10 pixels below the upper thumb's top to the lower thumb's top: with
        // maxPos 40 and minPos 150 it spans y 50 to 160.
        return { 0.0f, maxPos + 10.0f, (float) width, minPos - maxPos };
    }

    juce::Rectangle<float> bandThumbArea (int, float position, bool)
    {
        return { 3.0f, position, (float) thumbSize, (float) thumbSize };
    }

    juce::Slider::SliderLayout bandThumbTravel (const juce::Slider& slider)
    {
        juce::Slider::SliderLayout layout;
        // The travel is one thumb shorter than the slider, so the lowest thumb, drawn with its top
        // at its position, still fits: 200 pixels give 177; jmax keeps a slider shorter than a
        // thumb at 0.
        layout.sliderBounds = { 0, 0, slider.getWidth(), juce::jmax (0, slider.getHeight() - thumbSize) };
        return layout;
    }
} // namespace

DoubleParameterSlider::HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel()
    : TwoThumbLookAndFeel (Artwork::Role::bandBar, Artwork::Role::bandThumb, { bandBarArea, bandThumbArea, bandThumbTravel })
{
}

DoubleParameterSlider::DoubleParameterSlider (juce::AudioProcessorValueTreeState& stateToUse, Type, juce::Range<double> range)
    : TwoThumbSlider (stateToUse, juce::Slider::TwoValueVertical, NumberPopup::Layout::maximumOverMinimum)
{
    setRange (range, 0.0);
    // A skew below 1 gives the low frequencies more of the travel; false keeps it from being
    // mirrored about the midpoint.
    setSkewFactor ((double) 0.4f, false);
    useSharedLook<HorizontalSliderLookAndFeel>();
}
} // namespace Gui
