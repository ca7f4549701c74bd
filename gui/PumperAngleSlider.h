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
    /** The bar over the span between the thumbs and 0.36 H beyond each; the thumbs
        overhang the top edge by 4 pixels; the travel is the random range slider's. */
    class PumperAngleSliderLookAndFeel : public TwoThumbLookAndFeel
    {
    public:
        PumperAngleSliderLookAndFeel();
    };

    /** The slider over the range (0.1 to 1), continuous. [message thread] */
    PumperAngleSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PumperAngleSlider)
};
} // namespace Gui
