#pragma once

#include "BaseLookAndFeel.h"
#include "EffectRack.h"
#include "HorizontalSlider.h"
#include "RotaryKnob.h"
#include "SampleBox.h"
#include "WaveformOverview.h"

#include "presets/SampleLoader.h"

class VentriskAudioProcessor;

namespace Gui
{
/** The rack of the texture sample player. Rack name "SamplePlayer".

    Besides the controls every unit's rack has, it holds the player's
    envelope and threshold controls, the sample box listing the sample
    folder with its previous and next buttons, and the waveform overview of
    the sample.

    Only a user's choice loads a sample: picking an item in the box, or the
    previous and next buttons. The item's own file is decoded and handed to
    the chain's sample player, and only once that succeeded does the state
    take its name ("currentFileName") and its path below the sample folder.
    A file that cannot be read changes nothing but a notice over the
    overview, and the buttons step on from it. Opening the editor, a preset
    or a host restore only change what the rack shows: the file the sample
    loader's findStoredSample finds for the state, the one the processor
    itself brings back.

    Threading: message thread only. The state may change on other threads;
    the rack then only asks the message thread to update what it shows, and
    never takes the message-manager lock.
*/
class SamplerRack : public EffectRack,
                    private juce::ValueTree::Listener,
                    private juce::AsyncUpdater
{
public:
    /** Builds the rack on the usual sample folder. [message thread; allocates] */
    SamplerRack (VentriskAudioProcessor& processor, FxChainOrderer& orderer);

    /** Builds the rack on the given sample folder (tests keep theirs apart).
        [message thread; allocates] */
    SamplerRack (VentriskAudioProcessor& processor, FxChainOrderer& orderer, const juce::File& sampleFolder);

    /** Stops listening to the state. [message thread] */
    ~SamplerRack() override;

    //==============================================================================
    // The player's own controls, for the editor's tests.
    SampleBox& getSampleBox() noexcept { return sampleBox; }
    TriggerButton& getPreviousSampleButton() noexcept { return previousSampleButton; }
    TriggerButton& getNextSampleButton() noexcept { return nextSampleButton; }
    const WaveformOverview& getOverview() const noexcept { return overview; }
    const juce::Label& getSampleNotice() const noexcept { return sampleNotice; }
    RotaryKnob& getAttackKnob() noexcept { return attackKnob; }
    HorizontalSlider& getThresholdSlider() noexcept { return thresholdSlider; }

private:
    void addSampleBrowsing();
    void chooseNeighbour (int step);
    void loadChosenSample();
    void showNotice (const juce::String& text);
    void forgetFailure();
    void followStoredName();
    juce::String storedName() const;
    void followBypass();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree&) override;
    void handleAsyncUpdate() override;

    VentriskAudioProcessor& processor;
    const juce::File sampleFolder;
    Service::SampleLoader sampleLoader;

    BaseLookAndFeel lookAndFeel;
    SampleBox sampleBox;
    TriggerButton previousSampleButton { TriggerButton::previousSample };
    TriggerButton nextSampleButton { TriggerButton::nextSample };
    WaveformOverview overview;
    juce::Label sampleNotice;

    RotaryKnob& attackKnob;
    HorizontalSlider& thresholdSlider;

    /** The sample name and file the box and the overview show. */
    juce::String nameShown;
    juce::File fileShown;

    /** The item whose file could not be read last, until a sample loads or the state changes. */
    juce::File failedFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerRack)
};
} // namespace Gui
