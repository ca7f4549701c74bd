/*
 * Binds a label's text to the sample-name property of the processor's state and binds it again
 * whenever the state tree is redirected, so the label changes with that property.
 */
#include "SamplerEditor.h"

#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

namespace Gui
{
SamplerEditor::SamplerEditor (VentriskAudioProcessor& owner)
    : processor (owner)
{
    processor.apvts.state.addListener (this);
    showNameOf (processor.apvts.state);
    addAndMakeVisible (label);
}

SamplerEditor::~SamplerEditor()
{
    processor.apvts.state.removeListener (this);
}

void SamplerEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (getLocalBounds().toFloat(), 5.0f, 2.0f);
}

void SamplerEditor::resized()
{
    const int height = getHeight();
    // For a height of 50 the margin is 5, so the label sits at y 5 and is 45 high.
    const int margin = std::min (height, (int) ((float) height * 0.1f));
    label.setBounds (0, margin, getWidth(), height - margin);
}

void SamplerEditor::valueTreeRedirected (juce::ValueTree& newState)
{
    showNameOf (newState);
}

void SamplerEditor::showNameOf (juce::ValueTree& state)
{
    label.getTextValue().referTo (state.getPropertyAsValue (Config::SamplePlayer::currentFileName.key, nullptr));
}
} // namespace Gui
