#include "PumperAngleSlider.h"

namespace Gui
{
PumperAngleSlider::PumperAngleSliderLookAndFeel::PumperAngleSliderLookAndFeel()
    : TwoThumbLookAndFeel (Artwork::Role::angleBar, Artwork::Role::angleThumb)
{
}

juce::Rectangle<float> PumperAngleSlider::PumperAngleSliderLookAndFeel::barArea (int, int height, float minPos,
                                                                                 float maxPos) const
{
    const auto h = (float) height;
    const auto barHeight = (float) Artwork::entry (Artwork::Role::angleBar).height;
    return { minPos - 0.36f * h, (float) -(height / 5), maxPos - minPos + 0.72f * h, barHeight };
}

juce::Rectangle<float> PumperAngleSlider::PumperAngleSliderLookAndFeel::thumbArea (int height, float position,
                                                                                   bool isMaximum) const
{
    return horizontalThumb (height, position, isMaximum, -4.0f);
}

juce::Slider::SliderLayout PumperAngleSlider::PumperAngleSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return horizontalTravel (slider);
}

PumperAngleSlider::PumperAngleSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range)
    : TwoThumbSlider (state, juce::Slider::TwoValueHorizontal, NumberPopup::Layout::minimumToMaximum)
{
    setRange (range, 0.0);
    useSharedLook<PumperAngleSliderLookAndFeel>();
}
} // namespace Gui
