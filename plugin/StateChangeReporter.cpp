#include "plugin/StateChangeReporter.h"

StateChangeReporter::StateChangeReporter (juce::AudioProcessor& owner, juce::ValueTree& watchedState,
                                          juce::Array<juce::Identifier> watchedProperties)
    : processor (owner), state (watchedState), properties (std::move (watchedProperties))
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
    if (tree != state || ! properties.contains (property))
        return;

    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        handleAsyncUpdate();
    else
        triggerAsyncUpdate();
}

void StateChangeReporter::handleAsyncUpdate()
{
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails {}.withNonParameterStateChanged (true));
}
