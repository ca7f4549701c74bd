#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VentriskAudioProcessor;

namespace Gui
{
/** A small panel that shows the name of the current texture sample, the
    state property "currentFileName", in a white rounded frame. The label
    follows the property, also across state replacements; the panel writes
    nothing.

    Threading: message thread only. A state replaced on a host thread arrives
    while that thread holds the message thread.
*/
class SamplerEditor : public juce::Component,
                      public juce::ValueTree::Listener
{
public:
    /** Shows the current state's sample name. [message thread; allocates] */
    explicit SamplerEditor (VentriskAudioProcessor& processor);

    /** Stops listening to the state. [message thread] */
    ~SamplerEditor() override;

    /** The frame. [message thread] */
    void paint (juce::Graphics& g) override;

    /** The label below a margin of a tenth of the height. [message thread] */
    void resized() override;

    /** Follows the new state's sample name. [message thread, or a thread holding it] */
    void valueTreeRedirected (juce::ValueTree& newState) override;

    /** The name shown now. [message thread] */
    juce::String nameShown() const { return label.getText(); }

private:
    void showNameOf (juce::ValueTree& state);

    VentriskAudioProcessor& processor;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerEditor)
};
} // namespace Gui
