#include "DoubleParameterSlider.h"

namespace Gui
{
namespace
{
    constexpr int thumbSize = 23;
}

DoubleParameterSlider::HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel()
    : TwoThumbLookAndFeel (Artwork::Role::bandBar, Artwork::Role::bandThumb)
{
}

juce::Rectangle<float> DoubleParameterSlider::HorizontalSliderLookAndFeel::barArea (int width, int, float minPos,
                                                                                    float maxPos) const
{
    return { 0.0f, maxPos + 10.0f, (float) width, minPos - maxPos };
}

juce::Rectangle<float> DoubleParameterSlider::HorizontalSliderLookAndFeel::thumbArea (int, float position, bool) const
{
    return { 3.0f, position, (float) thumbSize, (float) thumbSize };
}

juce::Slider::SliderLayout DoubleParameterSlider::HorizontalSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, slider.getWidth(), juce::jmax (0, slider.getHeight() - thumbSize) };
    return layout;
}

DoubleParameterSlider::DoubleParameterSlider (juce::AudioProcessorValueTreeState& state, Type, juce::Range<double> range)
    : TwoThumbSlider (state, juce::Slider::TwoValueVertical, NumberPopup::Layout::maximumOverMinimum)
{
    setRange (range, 0.0);
    setSkewFactor ((double) 0.4f, false);
    useSharedLook<HorizontalSliderLookAndFeel>();
}
} // namespace Gui
