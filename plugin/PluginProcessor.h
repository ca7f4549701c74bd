#pragma once

#include "dsp/DspEngine.h"
#include "plugin/Config.h"
#include "plugin/MasterSection.h"
#include "plugin/RandomizeManager.h"
#include "plugin/TransportClock.h"
#include "plugin/HostState.h"
#include "plugin/StateChangeReporter.h"
#include "presets/PresetManager.h"
#include "presets/SampleLoader.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

/** Ferrawn's host-facing processor: the parameter tree and its state blob,
    the effect chain and the master section that follows it.
*/
class VentriskAudioProcessor : public juce::AudioProcessor,
                               public juce::ValueTree::Listener,
                               private juce::AsyncUpdater
{
public:
    /** [message thread; allocates] */
    VentriskAudioProcessor();
    ~VentriskAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Ferrawn"; }

    /** Also tells an LV2 host every parameter's value (HostValueReport).
        [message thread; allocates] */
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    /** [message thread] */
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    /** [audio thread; no allocation, no lock] */
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    /** Writes the parameter tree (or a restore still on its way to the message
        thread) as JUCE's binary value tree. [any thread; allocates] */
    void getStateInformation (juce::MemoryBlock& destination) override;
    /** Replaces the state with a decoded "FerrawnParameters" tree; anything else
        is ignored. Called on another thread than the message thread, the tree
        is replaced on the message thread's next turn. [any thread; allocates] */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The state a blob holds, or an invalid tree when the blob is not a whole
        "FerrawnParameters" tree. Stored values that are not finite are left out.
        [any thread; allocates] */
    static juce::ValueTree decodeState (const void* data, size_t sizeInBytes);

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The state was replaced (host restore, preset load): asks the message
        thread to bring back the texture sample it names. [any thread but the audio thread; no allocation] */
    void valueTreeRedirected (juce::ValueTree& newState) override;

    //==============================================================================
    /** The editor's design size, which the editor reads from here. */
    int referenceWidth = 1066;
    int baseWidth = 1066;
    int baseHeight = 528;

    juce::AudioProcessorValueTreeState apvts;
    std::unique_ptr<Processor::DspEngine> dspEngine;
    std::unique_ptr<Service::PresetManager> presetManager;

    /** The host transport as the chain last read it. [audio thread] */
    double getBpm() const noexcept { return bpm; }
    float getPpqPosition() const noexcept { return ppqPosition; }
    bool getIsPlaying() const noexcept { return isPlaying; }

    /** Smoothed output levels for the meters: written by the audio thread, read by the editor. */
    std::atomic<float>& outputLevelLeft() noexcept { return masterSection.outputLevelLeft; }
    std::atomic<float>& outputLevelRight() noexcept { return masterSection.outputLevelRight; }

private:
    /** Moves the randomisable parameters; owns the "Randomize thread". */
    std::unique_ptr<Utilities::RandomizeManager> randomizeManager;

    /** Host transport, written by transportClock at the start of every
        prepared-size piece of a block; the chain's units read them by reference. */
    double bpm = 120.0;
    float ppqPosition = 0.0f;
    bool isPlaying = false;

    /** Loads the sample the state names from the sample folder (the sample
        loader's findStoredSample); an empty name or no match leaves the
        player as it is. [message thread; allocates] */
    void handleAsyncUpdate() override;

    /** Gains, EQ, compressor, output mix, stereo expander and meters, around the chain. */
    MasterSection masterSection { apvts };

    /** Writes bpm, ppqPosition and isPlaying from the host's play head, piece by piece. */
    TransportClock transportClock { bpm, ppqPosition, isPlaying };

    /** Host restores pass through it, so that the tree is only swapped on the message thread. */
    HostState hostState { apvts };

    /** Tells the host of a reorder or a sample choice, so that it asks to save
        them, and the preset service, for which they are edits; built once the
        constructor has set the state up. */
    std::unique_ptr<StateChangeReporter> stateChangeReporter;

    /** The chain's texture unit (null if the chain has none) and the loader that restores its sample. */
    Processor::SamplePlayer* samplePlayer = nullptr;
    std::unique_ptr<Service::SampleLoader> sampleLoader;

    // Set by prepareToPlay; 0 means "not prepared": blocks then pass through.
    int preparedBlockSize = 0;
    double preparedSampleRate = 44100.0;
    int preparedChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VentriskAudioProcessor)
};
