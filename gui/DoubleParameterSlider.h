#pragma once

#include "Artwork.h"
#include "TwoParameterBinding.h"
#include "ValuePopup.h"

namespace Gui
{
/** A rack's vertical band slider: its lower thumb is the band's low-cut
    frequency, its upper thumb the high-cut. The travel is skewed so the
    middle of it stands for about 3.5 kHz. A bubble shows both values.

    Threading: message thread only.
*/
class DoubleParameterSlider : public juce::Slider
{
public:
    /** The only look in use. */
    enum Type : int { band = 0 };

    class HorizontalSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        /** [message thread; may allocate] */
        HorizontalSliderLookAndFeel();

        /** The band between the thumbs, then the thumbs. [message thread] */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

        /** The 23-pixel thumbs at x 3, their tops at their positions. [message thread] */
        void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;

        /** The travel leaves 23 pixels at the bottom for the lowest thumb. [message thread] */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        juce::Image bar, thumb;
    };

    using NumberPopup = ValuePopup;

    /** The slider over the range (20 to 20000 Hz), skewed by 0.4. [message thread] */
    DoubleParameterSlider (juce::AudioProcessorValueTreeState& state, Type type, juce::Range<double> range);

    /** Clears the look first. [message thread] */
    ~DoubleParameterSlider() override;

    /** Binds the lower thumb to lowId and the upper thumb to highId; call it
        before the slider is shown. [message thread; allocates] */
    void setParams (const juce::String& lowId, const juce::String& highId);

    /** Shows the value bubble. [message thread] */
    void mouseEnter (const juce::MouseEvent&) override;

    /** Hides the value bubble. [message thread] */
    void mouseExit (const juce::MouseEvent&) override;

    /** The value bubble. [message thread] */
    NumberPopup& getPopup() noexcept { return popup; }

private:
    NumberPopup popup;
    juce::AudioProcessorValueTreeState& state;
    TwoParameterBinding binding { *this };
    HorizontalSliderLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleParameterSlider)
};
} // namespace Gui
