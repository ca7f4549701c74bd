#include "RandomRangeSlider.h"

namespace Gui
{
RandomRangeSlider::RandomRangeSliderLookAndFeel::RandomRangeSliderLookAndFeel()
    : TwoThumbLookAndFeel (Artwork::Role::rangeBar, Artwork::Role::rangeThumb)
{
}

juce::Rectangle<float> RandomRangeSlider::RandomRangeSliderLookAndFeel::barArea (int, int height, float minPos,
                                                                                 float maxPos) const
{
    const auto h2 = height / 2;
    const auto h5 = height / 5;
    return { minPos - (float) h2, (float) -h5, maxPos - minPos + (float) h2, (float) h2 };
}

juce::Rectangle<float> RandomRangeSlider::RandomRangeSliderLookAndFeel::thumbArea (int height, float position,
                                                                                  bool isMaximum) const
{
    return horizontalThumb (height, position, isMaximum, 0.0f);
}

juce::Slider::SliderLayout RandomRangeSlider::RandomRangeSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return horizontalTravel (slider);
}

RandomRangeSlider::RandomRangeSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range)
    : TwoThumbSlider (state, juce::Slider::TwoValueHorizontal, std::nullopt)
{
    setRange (range, 0.01);
    useSharedLook<RandomRangeSliderLookAndFeel>();
}
} // namespace Gui
