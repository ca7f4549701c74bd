#pragma once

#include "Artwork.h"
#include "TwoParameterBinding.h"

namespace Gui
{
/** A horizontal two-thumb slider that sets the low and high ends of the range
    within which the randomiser moves a control. Each end is a parameter of
    its own, on the normalised scale 0 to 1. No value bubble.

    Threading: message thread only.
*/
class RandomRangeSlider : public juce::Slider
{
public:
    class RandomRangeSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        /** [message thread; may allocate] */
        RandomRangeSliderLookAndFeel();

        /** The bar stretched between the thumbs, then the thumbs. [message thread] */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

        /** The minimum thumb, then the maximum thumb over it. [message thread] */
        void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;

        /** The thumb travel: the whole slider less 0.6 H on the right and
            0.5 H on the left, so the thumbs stay inside. [message thread] */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        juce::Image bar, thumb;
    };

    /** The slider over the given range, in steps of 0.01. [message thread] */
    RandomRangeSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);

    /** Clears the look first. [message thread] */
    ~RandomRangeSlider() override;

    /** Binds the minimum thumb to lowId and the maximum thumb to highId; call
        it before the slider is shown. [message thread; allocates] */
    void setParams (const juce::String& lowId, const juce::String& highId);

private:
    juce::AudioProcessorValueTreeState& state;
    TwoParameterBinding binding { *this };
    RandomRangeSliderLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomRangeSlider)
};
} // namespace Gui
