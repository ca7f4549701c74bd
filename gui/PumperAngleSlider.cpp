/*
 * Builds the pumper's horizontal two-thumb slider and its look, supplying the bar and thumb
 * geometry functions that the shared two-thumb look-and-feel calls when drawing.
 */
#include "PumperAngleSlider.h"

namespace Gui
{
namespace
{
    juce::Rectangle<float> angleBarArea (int, int height, float minPos, float maxPos)
    {
        const auto h = (float) height;
        const auto barHeight = (float) Artwork::entry (Artwork::Role::angleBar).height;
        // The bar reaches 0.36 of the height past each thumb, and its top sits height/5 above, by
        // integer division: height 25 with thumbs at 40 and 100 gives x 31, width 78, top -5.
        return { minPos - 0.36f * h, (float) -(height / 5), maxPos - minPos + 0.72f * h, barHeight };
    }

    juce::Rectangle<float> angleThumbArea (int height, float position, bool isMaximum)
    {
        return TwoThumbLookAndFeel::horizontalThumb (height, position, isMaximum, -4.0f);
    }
} // namespace

PumperAngleSlider::PumperAngleSliderLookAndFeel::PumperAngleSliderLookAndFeel()
    : TwoThumbLookAndFeel (Artwork::Role::angleBar, Artwork::Role::angleThumb,
                           { angleBarArea, angleThumbArea, TwoThumbLookAndFeel::horizontalTravel })
{
}

PumperAngleSlider::PumperAngleSlider (juce::AudioProcessorValueTreeState& stateToUse, juce::Range<double> range)
    : TwoThumbSlider (stateToUse, juce::Slider::TwoValueHorizontal, NumberPopup::Layout::minimumToMaximum)
{
    setRange (range, 0.0);
    useSharedLook<PumperAngleSliderLookAndFeel>();
}
} // namespace Gui
