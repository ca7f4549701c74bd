#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** Binds a one-value slider to a parameter: the slider takes the parameter's
    range, value text and default, follows changes made elsewhere, and writes
    its own changes back clamped to the parameter's range.

    Every write reaches the host inside a gesture: a mouse drag (or wheel
    turn, or double-click) is one gesture from start to end, and any other
    change of the slider is a complete gesture of its own, so a host never
    sees a value change it cannot attribute to a gesture.

    Threading: message thread; parameter changes from other threads arrive
    through JUCE's parameter attachment on the message thread.
*/
class SliderBinding : private juce::Slider::Listener
{
public:
    /** The binding, or null when the id names no parameter: the slider then
        works but writes nothing, instead of taking the editor down.
        [message thread; allocates] */
    static std::unique_ptr<SliderBinding> attach (juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& parameterId, juce::Slider& slider);

    /** Sets the slider up from the parameter and shows its value. [message thread; allocates] */
    SliderBinding (juce::RangedAudioParameter& parameter, juce::Slider& slider, juce::UndoManager* undoManager);

    /** Ends a gesture still open and stops listening. [message thread] */
    ~SliderBinding() override;

private:
    void copyRangeAndTexts();
    void showValue (float plainValue);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::RangedAudioParameter& parameter;
    juce::Slider& slider;
    juce::ParameterAttachment attachment;
    bool showingParameterValue = false;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE (SliderBinding)
};
} // namespace Gui
