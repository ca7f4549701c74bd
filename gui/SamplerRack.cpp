#include "SamplerRack.h"

#include "dsp/SamplePlayer.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

namespace Gui
{
namespace
{
    namespace Player = Config::SamplePlayer;

    const juce::Rectangle<int> overviewBounds { 34, 57, 140, 25 };
    // Over the overview: what the user looks at after choosing a sample.
    const juce::Rectangle<int> noticeBounds = overviewBounds;

    Processor::SamplePlayer* chainPlayer (VentriskAudioProcessor& processor)
    {
        if (processor.dspEngine == nullptr)
            return nullptr;

        return dynamic_cast<Processor::SamplePlayer*> (
            processor.dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
    }
} // namespace

SamplerRack::SamplerRack (VentriskAudioProcessor& owner, FxChainOrderer& owningOrderer)
    : SamplerRack (owner, owningOrderer, Player::defaultDirectory().value)
{
}

SamplerRack::SamplerRack (VentriskAudioProcessor& owner, FxChainOrderer& owningOrderer, const juce::File& folder)
    : EffectRack ("SamplePlayer", owner.apvts, owningOrderer, Config::ProcessorIdentifier::SamplePlayer),
      processor (owner),
      sampleFolder (folder),
      sampleLoader (chainPlayer (owner)),
      attackKnob (control<RotaryKnob> ("attackKnob")),
      thresholdSlider (control<HorizontalSlider> ("thresholdSlider"))
{
    addSampleBrowsing();

    apvts.state.addListener (this);

    bypassButton->onClick = [this] { followBypass(); };
    followBypass();
}

SamplerRack::~SamplerRack()
{
    apvts.state.removeListener (this);
    cancelPendingUpdate();
    sampleBox.setLookAndFeel (nullptr);
}

void SamplerRack::addSampleBrowsing()
{
    addDisplay (overview, overviewBounds);

    sampleNotice.setJustificationType (juce::Justification::centred);
    sampleNotice.setFont (juce::Font (11.0f));
    sampleNotice.setMinimumHorizontalScale (0.7f);
    sampleNotice.setColour (juce::Label::textColourId, juce::Colours::white);
    sampleNotice.setColour (juce::Label::backgroundColourId, juce::Colour (0xcc3a1010));
    sampleNotice.setInterceptsMouseClicks (false, false);
    addDisplay (sampleNotice, noticeBounds);
    sampleNotice.setVisible (false);

    sampleBox.setLookAndFeel (&lookAndFeel);
    addOwnControl (sampleBox, "sampleBox");
    addOwnControl (previousSampleButton, "previousSampleButton");
    addOwnControl (nextSampleButton, "nextSampleButton");

    // The box shows the stored name and selects nothing else: nothing is loaded here.
    sampleBox.fill (sampleFolder);
    followStoredName();

    sampleBox.onChange = [this] { loadChosenSample(); };
    previousSampleButton.onClick = [this] { chooseNeighbour (-1); };
    nextSampleButton.onClick = [this] { chooseNeighbour (1); };
}

void SamplerRack::chooseNeighbour (int step)
{
    // After a file that could not be read, the steps go on from it, so that
    // every item can be reached. An empty folder has no neighbour: nothing
    // changes, the stored name stays.
    const auto id = sampleBox.idAfter (failedFile, step);
    if (id == 0)
        return;

    // Back at the sample that plays: nothing to load.
    if (id == sampleBox.getSelectedId())
    {
        forgetFailure();
        return;
    }

    sampleBox.setSelectedId (id, juce::sendNotificationSync);
}

void SamplerRack::loadChosenSample()
{
    const auto file = sampleBox.getSelectedFile();
    if (file == juce::File())
        return;

    // A file that cannot be loaded leaves the player, the state and the box as
    // they were, and the rack says so.
    if (! sampleLoader.loadSample (file))
    {
        failedFile = file;
        showNotice ("\"" + file.getFileName() + "\" could not be read");
        sampleBox.showSample (fileShown, nameShown);
        return;
    }

    forgetFailure();
    fileShown = file;
    nameShown = file.getFileNameWithoutExtension();
    if (processor.presetManager != nullptr)
        processor.presetManager->currentSampleFile = file;

    Service::SampleLoader::storeChoice (apvts.state, sampleFolder, file);
    overview.setSource (file);
}

void SamplerRack::showNotice (const juce::String& text)
{
    sampleNotice.setText (text, juce::dontSendNotification);
    sampleNotice.setVisible (sampleBox.isVisible());
}

void SamplerRack::forgetFailure()
{
    failedFile = juce::File();
    sampleNotice.setText ({}, juce::dontSendNotification);
    sampleNotice.setVisible (false);
}

juce::String SamplerRack::storedName() const
{
    return apvts.state.getProperty (Player::currentFileName.key).toString();
}

void SamplerRack::followStoredName()
{
    // The file the processor brings back for this state, by the same rule.
    const auto stored = storedName();
    const auto file = sampleLoader.findStoredSample (sampleFolder, apvts.state);
    if (stored == nameShown && file == fileShown && stored.isNotEmpty())
        return;

    forgetFailure();
    nameShown = stored;
    fileShown = file;
    sampleBox.showSample (file, stored);

    // JUCE's thumbnail would read what the loader refuses (a sample width its
    // readers cannot decode) without reading it: the name shows, no waveform.
    overview.setSource (sampleLoader.canRead (file) ? file : juce::File());
}

void SamplerRack::followBypass()
{
    // JUCE's attachment runs onClick for a change from elsewhere too, on the message thread.
    const auto active = ! bypassButton->getToggleState();

    for (juce::Component* shown : { (juce::Component*) &sampleBox, (juce::Component*) &previousSampleButton,
                                    (juce::Component*) &nextSampleButton, (juce::Component*) &overview })
        shown->setVisible (active);

    sampleNotice.setVisible (active && sampleNotice.getText().isNotEmpty());
}

void SamplerRack::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == apvts.state
        && (property.toString() == Player::currentFileName.key || property.toString() == Player::currentFilePath.key))
        triggerAsyncUpdate();
}

void SamplerRack::valueTreeRedirected (juce::ValueTree&)
{
    triggerAsyncUpdate();
}

void SamplerRack::handleAsyncUpdate()
{
    followStoredName();
}
} // namespace Gui
