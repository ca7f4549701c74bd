#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>

/** Hears of the user's changes to the state that are no parameter: a
    reordered chain ("processorOrder") and a chosen sample ("currentFileName",
    "currentFilePath"), and reports each, once, on the message thread.

    The processor passes a report on to the host, which hears of parameters
    on its own but of these only through updateHostDisplay with a
    non-parameter state change (that is when JUCE's VST3 and LV2 wrappers
    mark the project as changed, so that closing it asks to save), and to the
    preset service, for which they edit the preset as a turned knob does.

    One action may write several of the properties (a sample choice writes
    its path, then its name), so the changes heard until the message thread's
    next turn make one report. A replaced state (host restore, preset load)
    is not a change to report, and drops one still waiting: the host or the
    user made the new state as a whole.

    Threading: built and destroyed with the processor; changes may come from
    any thread but the audio thread, reports go out on the message thread.
*/
class StateChangeReporter : private juce::ValueTree::Listener,
                            private juce::AsyncUpdater
{
public:
    /** Watches the properties of state's root; state must be the tree object
        the processor keeps, so that it follows a replaced state, and it must
        outlive the reporter. report runs on the message thread.
        [the processor's thread; allocates] */
    StateChangeReporter (juce::ValueTree& state, juce::Array<juce::Identifier> properties, std::function<void()> report);

    ~StateChangeReporter() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree&) override;
    void handleAsyncUpdate() override;

    juce::ValueTree& state;
    const juce::Array<juce::Identifier> properties;
    const std::function<void()> report;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateChangeReporter)
};
