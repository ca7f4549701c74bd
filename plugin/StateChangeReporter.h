#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Tells the host of the state changes that are no parameter: a reordered
    chain ("processorOrder") and a chosen sample ("currentFileName").

    A host hears of parameters on its own, but of these only through
    updateHostDisplay with a non-parameter state change: that is when JUCE's
    VST3 and LV2 wrappers mark the project as changed, so that closing it asks
    to save. Each change of one of the watched properties of the state's root
    is reported once, on the message thread (at once there, else on its next
    turn). A replaced state (host restore, preset load) is not a change to
    report: the host or the user made it.

    Threading: built and destroyed with the processor; changes may come from
    any thread but the audio thread, reports go out on the message thread.
*/
class StateChangeReporter : private juce::ValueTree::Listener,
                            private juce::AsyncUpdater
{
public:
    /** Watches the properties of state's root; state must be the tree object
        the processor keeps, so that it follows a replaced state, and both must
        outlive the reporter. [the processor's thread; allocates] */
    StateChangeReporter (juce::AudioProcessor& processor, juce::ValueTree& state, juce::Array<juce::Identifier> properties);

    ~StateChangeReporter() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;
    juce::ValueTree& state;
    const juce::Array<juce::Identifier> properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateChangeReporter)
};
