#pragma once

#include "Artwork.h"
#include "TwoParameterBinding.h"
#include "ValuePopup.h"

namespace Gui
{
/** The pumper's horizontal slider for the start and end points of one part
    of its envelope (attack or release). A bubble shows "start - end".

    Threading: message thread only.
*/
class PumperAngleSlider : public juce::Slider
{
public:
    class PumperAngleSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        /** [message thread; may allocate] */
        PumperAngleSliderLookAndFeel();

        /** The bar between the thumbs, then the thumbs. [message thread] */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

        /** The thumbs overhang the top edge by 4 pixels. [message thread] */
        void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;

        /** As the random range slider's travel. [message thread] */
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    private:
        juce::Image bar, thumb;
    };

    using NumberPopup = ValuePopup;

    /** The slider over the range (0.1 to 1), continuous. [message thread] */
    PumperAngleSlider (juce::AudioProcessorValueTreeState& state, juce::Range<double> range);

    /** Clears the look first. [message thread] */
    ~PumperAngleSlider() override;

    /** Binds the start thumb to lowId and the end thumb to highId; call it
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
    PumperAngleSliderLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PumperAngleSlider)
};
} // namespace Gui
