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

    Processor::SamplePlayer* chainPlayer (VentriskAudioProcessor& processor)
    {
        if (processor.dspEngine == nullptr)
            return nullptr;

        return dynamic_cast<Processor::SamplePlayer*> (
            processor.dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
    }
} // namespace

EffectRack::SharedControls SamplerRack::sharedControls()
{
    return {
        Config::ProcessorIdentifier::SamplePlayer,
        Config::SamplePlayer::bypass.id,
        Config::SamplePlayer::mix.id,
        Config::SamplePlayer::randomMixLow.id,
        Config::SamplePlayer::randomMixHigh.id,
        "Mix in the \nTexture Effect \nto the signal chain",
        Config::SamplePlayer::randomizeSpeed.id,
        std::make_pair (Config::SamplePlayer::sampleLC.id, Config::SamplePlayer::sampleHC.id)
    };
}

SamplerRack::SamplerRack (VentriskAudioProcessor& owner, FxChainOrderer& owningOrderer)
    : SamplerRack (owner, owningOrderer, Player::defaultDirectory().value)
{
}

SamplerRack::SamplerRack (VentriskAudioProcessor& owner, FxChainOrderer& owningOrderer, const juce::File& folder)
    : EffectRack ("SamplePlayer", owner.apvts, owningOrderer, sharedControls()),
      processor (owner),
      sampleFolder (folder),
      sampleLoader (chainPlayer (owner))
{
    addPlayerControls();
    addSampleBrowsing();
    addAndMakeVisible (randomRangeToggle);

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

void SamplerRack::addPlayerControls()
{
    attackKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Player::attack.id);
    attackKnob->setHelpText ("Attack :  \nEnvelope");
    // Bound but not shown (see the rack's layout table).
    decayKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Player::decay.id);
    sustainKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Player::sustain.id);
    sustainKnob->setHelpText ("Sustain:  \nEnvelope");
    releaseKnob = std::make_unique<RotaryKnob> (apvts, RotaryKnob::rack, Player::release.id);
    releaseKnob->setHelpText ("Release:  \nEnvelope");
    thresholdSlider = std::make_unique<HorizontalSlider> (apvts, HorizontalSlider::rackFader, Player::threshold.id);
    thresholdSlider->setHelpText ("Threhold Control for \n the Sample Envelope");

    for (juce::Slider* control : { (juce::Slider*) attackKnob.get(), (juce::Slider*) sustainKnob.get(),
                                   (juce::Slider*) releaseKnob.get(), (juce::Slider*) thresholdSlider.get() })
        addAndMakeVisible (*control);

    addRandomRange (Player::randomAttackLow.id, Player::randomAttackHigh.id, *attackKnob, "attackKnob");
    addRandomRange (Player::randomDecayLow.id, Player::randomDecayHigh.id, *decayKnob, "decayKnob");
    addRandomRange (Player::randomSustainLow.id, Player::randomSustainHigh.id, *sustainKnob, "sustainKnob");
    addRandomRange (Player::randomReleaseLow.id, Player::randomReleaseHigh.id, *releaseKnob, "releaseKnob");
    addRandomRange (Player::randomThreshLow.id, Player::randomThreshHigh.id, *thresholdSlider, "thresholdSlider");

    anchorOnDragEnd (*attackKnob, Player::attack.id, Player::randomAttackLow.id);
    anchorOnDragEnd (*decayKnob, Player::decay.id, Player::randomDecayLow.id);
    anchorOnDragEnd (*sustainKnob, Player::sustain.id, Player::randomSustainLow.id);
    anchorOnDragEnd (*thresholdSlider, Player::threshold.id, Player::randomThreshLow.id);
}

void SamplerRack::addSampleBrowsing()
{
    addAndMakeVisible (overview);

    sampleBox.setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (sampleBox);
    addAndMakeVisible (previousSampleButton);
    addAndMakeVisible (nextSampleButton);

    // The box shows the stored name and selects nothing else: nothing is loaded here.
    sampleBox.fill (sampleFolder);
    followStoredName();

    sampleBox.onChange = [this] { loadChosenSample(); };
    previousSampleButton.onClick = [this] { chooseNeighbour (-1); };
    nextSampleButton.onClick = [this] { chooseNeighbour (1); };
}

void SamplerRack::paint (juce::Graphics& g)
{
    EffectRack::paint (g);
}

void SamplerRack::resized()
{
    EffectRack::resized();

    overview.setBounds (overviewBounds);
    place (sampleBox, "sampleBox");
    place (previousSampleButton, "previousSampleButton");
    place (nextSampleButton, "nextSampleButton");
    place (*attackKnob, "attackKnob");
    place (*decayKnob, "decayKnob");
    place (*sustainKnob, "sustainKnob");
    place (*releaseKnob, "releaseKnob");
    place (*thresholdSlider, "thresholdSlider");
}

void SamplerRack::chooseNeighbour (int step)
{
    // An empty folder has no neighbour: nothing changes, the stored name stays.
    if (const auto id = sampleBox.idAfterSelection (step); id != 0)
        sampleBox.setSelectedId (id, juce::sendNotificationSync);
}

void SamplerRack::loadChosenSample()
{
    const auto file = sampleBox.getSelectedFile();

    // A file that cannot be loaded leaves the player, the state and the box as they were.
    if (file == juce::File() || ! sampleLoader.loadSample (file))
    {
        sampleBox.showName (nameShown);
        return;
    }

    nameShown = file.getFileNameWithoutExtension();
    if (processor.presetManager != nullptr)
        processor.presetManager->currentSampleFile = file;

    apvts.state.setProperty (Player::currentFileName.key, nameShown, nullptr);
    overview.setSource (file);
}

juce::String SamplerRack::storedName() const
{
    return apvts.state.getProperty (Player::currentFileName.key).toString();
}

void SamplerRack::followStoredName()
{
    const auto stored = storedName();
    if (stored == nameShown && stored.isNotEmpty())
        return;

    nameShown = stored;
    sampleBox.showName (stored);

    // The file the processor brings back for a stored name, unless an item has that very name.
    const auto selected = sampleBox.getSelectedFile();
    overview.setSource (selected != juce::File() ? selected : sampleLoader.findSample (sampleFolder, stored));
}

void SamplerRack::followBypass()
{
    // JUCE's attachment runs onClick for a change from elsewhere too, on the message thread.
    const auto active = ! bypassButton->getToggleState();

    for (juce::Component* shown : { (juce::Component*) &sampleBox, (juce::Component*) &previousSampleButton,
                                    (juce::Component*) &nextSampleButton, (juce::Component*) &overview })
        shown->setVisible (active);
}

void SamplerRack::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == apvts.state && property.toString() == Player::currentFileName.key)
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
