#pragma once

#include "TwoThumbLookAndFeel.h"
#include "TwoThumbSlider.h"

namespace Gui
{
/** A horizontal two-thumb slider that sets the low and high ends of the range
    within which the randomiser moves a control. Each end is a parameter of
    its own, on the normalised scale 0 to 1. No value bubble.

    Threading: message thread only.
*/
class RandomRangeSlider : public TwoThumbSlider
{
public:
    /** The bar H / 2 high from H / 2 before the minimum thumb to the maximum; the thumbs
        stand on the top edge; the travel is the whole slider less 0.6 H on the right and 0.5
        H on the left, so the thumbs stay inside. */
    class RandomRangeSliderLookAndFeel : public TwoThumbLookAndFeel
    {
    public:
        RandomRangeSliderLookAndFeel();
    };

    /** The slider over the given range, in steps of 0.01. [message thread] */
    RandomRangeSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomRangeSlider)
};
} // namespace Gui
