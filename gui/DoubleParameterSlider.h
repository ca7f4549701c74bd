#pragma once

#include "TwoThumbLookAndFeel.h"
#include "TwoThumbSlider.h"

namespace Gui
{
/** A rack's vertical band slider: its lower thumb is the band's low-cut
    frequency, its upper thumb the high-cut. The travel is skewed so the
    middle of it stands for about 3.5 kHz. A bubble shows both values.

    Threading: message thread only.
*/
class DoubleParameterSlider : public TwoThumbSlider
{
public:
    /** The only look in use. */
    enum Type : int { band = 0 };

    /** The band between the thumbs and 23-pixel thumbs at x 3, their tops at their
        positions; the travel leaves 23 pixels at the bottom for the lowest thumb. */
    class HorizontalSliderLookAndFeel : public TwoThumbLookAndFeel
    {
    public:
        HorizontalSliderLookAndFeel();
    };

    /** The slider over the range (20 to 20000 Hz), skewed by 0.4. [message thread] */
    DoubleParameterSlider (juce::AudioProcessorValueTreeState& state, Type type, juce::Range<double> range);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterSlider)
};
} // namespace Gui
