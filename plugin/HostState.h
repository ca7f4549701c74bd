#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The parameter tree's state as the host saves and restores it, from
    whichever thread the host calls.

    JUCE guards the tree with its own lock only where it copies or swaps it;
    the message thread reads and writes the same tree without that lock (the
    preset service's name and "modified" mark, the sample reload, the chain's
    order, the editor). So a host call on another thread holds the message
    thread still (JUCE's message-manager lock) while it swaps or copies the
    tree: listeners of a restore then run as if on the message thread, and a
    restored state is in force when the host's call returns, as LV2 hosts,
    for one, expect.

    The message thread may be waiting for the very thread that calls (a host
    loading a project on a worker and joining it). Rather than wait for ever,
    a restore that cannot hold the message thread in time is kept here and
    applied on the message thread's next turn; until then it is the state a
    host gets back, so nothing restored is lost. A copy that cannot hold it
    in time is taken under JUCE's lock alone.

    Once a restore is in force, an LV2 host is told every parameter's value
    (HostValueReport), the ones it left as they were included.

    Threading: [any thread but the audio thread]
*/
class HostState : private juce::AsyncUpdater
{
public:
    /** How long a call on another thread waits for the message thread. */
    static constexpr int messageThreadWaitMs = 500;

    explicit HostState (juce::AudioProcessorValueTreeState& parameters);
    ~HostState() override;

    /** Makes tree the state, now, or on the message thread's next turn when
        that thread cannot be held in time. A later restore replaces one still
        waiting. [any thread but the audio thread; allocates] */
    void restore (const juce::ValueTree& tree);

    /** A copy of the state a host should store: a restore still waiting, else
        the tree's state. [any thread but the audio thread; allocates] */
    juce::ValueTree copy();

private:
    void handleAsyncUpdate() override;
    void replaceNow (const juce::ValueTree& tree);
    void replaceState (const juce::ValueTree& tree);
    void keepForMessageThread (const juce::ValueTree& tree);
    juce::ValueTree copyWaiting();

    juce::AudioProcessorValueTreeState& apvts;

    /** Guards waiting; never held while the tree is replaced. */
    juce::CriticalSection waitingLock;
    juce::ValueTree waiting;
};
