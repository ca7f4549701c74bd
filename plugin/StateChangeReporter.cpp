/*
 * Gathers property changes on the watched root into one deferred callback: the tree listener
 * filters them and triggers an async update, and handleAsyncUpdate runs report on the message
 * thread.
 */
#include "plugin/StateChangeReporter.h"

StateChangeReporter::StateChangeReporter (juce::ValueTree& watchedState, juce::Array<juce::Identifier> watchedProperties,
                                          std::function<void()> onChange)
    : state (watchedState), properties (std::move (watchedProperties)), report (std::move (onChange))
{
    state.addListener (this);
}

StateChangeReporter::~StateChangeReporter()
{
    state.removeListener (this);
    cancelPendingUpdate();
}

void StateChangeReporter::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Child trees' changes also reach a root listener, so the tree is compared with the held root.
    if (tree == state && properties.contains (property))
        triggerAsyncUpdate();
}

void StateChangeReporter::valueTreeRedirected (juce::ValueTree&)
{
    cancelPendingUpdate();
}

void StateChangeReporter::handleAsyncUpdate()
{
    report();
}
