#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <limits>

namespace Gui
{
/** Binds a two-thumb slider's minimum to one parameter and its maximum to
    another.

    A change of either parameter from elsewhere (a preset, the randomiser, the
    host) moves its thumb without writing anything back; pushing one thumb
    past the other nudges the other along. Moving a thumb writes the
    parameter of each thumb that moved (the one dragged, and the other when
    it was nudged), clamped to its range, and only when its value really
    changes. A thumb that did not move writes nothing, even when it shows a
    value its parameter does not hold (a stored value outside the slider's
    range shows at the range's end). A mouse drag is one gesture per changed
    parameter, from press to release; a change made without the mouse is one
    complete gesture.

    Threading: message thread; parameter changes from other threads reach
    the slider through JUCE's parameter attachments on the message thread.
*/
class TwoParameterBinding : private juce::Slider::Listener
{
public:
    /** Listens to the slider's value changes and drags, leaving its callbacks
        to its owner. [message thread] */
    explicit TwoParameterBinding (juce::Slider& slider);

    /** Stops listening and ends any gesture still open. [message thread] */
    ~TwoParameterBinding() override;

    /** Binds the maximum thumb to highId first, then the minimum thumb to
        lowId, each taking the parameter's value at once; replaces an earlier
        binding. An id that names no parameter leaves that thumb unbound.
        [message thread; allocates] */
    void bind (juce::AudioProcessorValueTreeState& state, const juce::String& lowId, const juce::String& highId);

private:
    struct End
    {
        juce::RangedAudioParameter* parameter = nullptr;
        std::unique_ptr<juce::ParameterAttachment> attachment;
        bool inGesture = false;
        double thumbShown = std::numeric_limits<double>::quiet_NaN(); ///< where the thumb stood after the last write or update
    };

    void attach (End& end, juce::RangedAudioParameter* parameter, std::function<void (float)> onChange);
    void noteThumbPositions();
    void write (End& end, double value);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    static void endGesture (End& end);

    juce::Slider& slider;
    End low, high;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE (TwoParameterBinding)
};
} // namespace Gui
