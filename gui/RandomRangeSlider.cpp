/*
 * Provides the look of the random-range slider. The look's two placement functions, for the bar
 * and the thumbs, are passed to the shared two-thumb look with its horizontal travel. The slider
 * sets its range with a 0.01 step and uses that shared look.
 */
#include "RandomRangeSlider.h"

namespace Gui
{
namespace
{
    // Integer halves and fifths of the height. For height 16: h2 = 8, h5 = 3, and the bar spans
    // from minPos - 8 to maxPos, at y = -3, 8 high.
    juce::Rectangle<float> rangeBarArea (int, int height, float minPos, float maxPos)
    {
        const auto h2 = height / 2;
        const auto h5 = height / 5;
        return { minPos - (float) h2, (float) -h5, maxPos - minPos + (float) h2, (float) h2 };
    }

    juce::Rectangle<float> rangeThumbArea (int height, float position, bool isMaximum)
    {
        return TwoThumbLookAndFeel::horizontalThumb (height, position, isMaximum, 0.0f);
    }
} // namespace

RandomRangeSlider::RandomRangeSliderLookAndFeel::RandomRangeSliderLookAndFeel()
    : TwoThumbLookAndFeel (Artwork::Role::rangeBar, Artwork::Role::rangeThumb,
                           { rangeBarArea, rangeThumbArea, TwoThumbLookAndFeel::horizontalTravel })
{
}

RandomRangeSlider::RandomRangeSlider (juce::AudioProcessorValueTreeState& stateToUse, juce::Range<double> range)
    : TwoThumbSlider (stateToUse, juce::Slider::TwoValueHorizontal, std::nullopt)
{
    // The 0.01 interval is the step the ends snap to.
    setRange (range, 0.01);
    useSharedLook<RandomRangeSliderLookAndFeel>();
}
} // namespace Gui
