#pragma once

#include "TwoThumbLookAndFeel.h"
#include "TwoThumbSlider.h"

namespace Gui
{
/** The pumper's horizontal slider for the start and end points of one part
    of its envelope (attack or release). A bubble shows "start - end".

    Threading: message thread only.
*/
class PumperAngleSlider : public TwoThumbSlider
{
public:
    class PumperAngleSliderLookAndFeel : public TwoThumbLookAndFeel
    {
    public:
        /** [message thread; may allocate] */
        PumperAngleSliderLookAndFeel();

        /** As the random range slider's travel. [message thread] */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    protected:
        /** The bar's picture height, over the span between the thumbs and 0.36 H beyond each. */
        juce::Rectangle<float> barArea (int width, int height, float minPos, float maxPos) const override;

        /** The thumbs overhang the top edge by 4 pixels. */
        juce::Rectangle<float> thumbArea (int height, float position, bool isMaximum) const override;
    };

    /** The slider over the range (0.1 to 1), continuous. [message thread] */
    PumperAngleSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PumperAngleSlider)
};
} // namespace Gui
