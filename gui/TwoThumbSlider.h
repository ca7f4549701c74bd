#pragma once

#include "ControlSlider.h"
#include "TwoParameterBinding.h"

namespace Gui
{
/** A slider with two thumbs, each bound to a parameter of its own by
    setParams: the band, pumper angle and random range sliders are this with
    their own style, range and look. No text box; a click on the track does
    not jump a thumb there. The owner's value-change and drag callbacks stay
    its own: the binding listens beside them.

    Threading: message thread only.
*/
class TwoThumbSlider : public ControlSlider
{
public:
    /** Binds the minimum thumb to lowId and the maximum thumb to highId; call
        it before the slider is shown. [message thread; allocates] */
    void setParams (const juce::String& lowId, const juce::String& highId);

protected:
    /** A two-thumb slider of the style, with a value bubble of the layout or
        none; the kind sets its range and look. [message thread] */
    TwoThumbSlider (juce::AudioProcessorValueTreeState& state, juce::Slider::SliderStyle style,
                    std::optional<NumberPopup::Layout> bubble);

private:
    juce::AudioProcessorValueTreeState& state;
    TwoParameterBinding binding { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoThumbSlider)
};
} // namespace Gui
