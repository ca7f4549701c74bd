#include "plugin/PluginProcessor.h"

#include "dsp/SampleSanitiser.h"
#include "gui/PluginEditor.h"
#include "plugin/HostValueReport.h"
#include "plugin/ParameterHelper.h"
#include "plugin/ProcessorOrderHelper.h"
#include "plugin/StateBlobCheck.h"

namespace
{
juce::String defaultProcessorOrderText()
{
    juce::StringArray identifiers;

    for (auto identifier : Config::Common::processorOrder.value)
        identifiers.add (juce::String ((int) identifier));

    return identifiers.joinIntoString (",");
}

/** JUCE decodes a truncated blob into a partial tree without complaint; its
    encoding then no longer matches the bytes it came from. */
bool isCompleteEncoding (const juce::ValueTree& tree, const void* data, size_t size)
{
    juce::MemoryOutputStream encoded;
    tree.writeToStream (encoded);
    return encoded.getDataSize() <= size && std::memcmp (encoded.getData(), data, encoded.getDataSize()) == 0;
}

} // namespace

//==============================================================================
VentriskAudioProcessor::VentriskAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, Config::parameterRootId, Utilities::ParameterHelper::createParameterLayout())
{
    randomizeManager = std::make_unique<Utilities::RandomizeManager> (apvts);

    auto& state = apvts.state;
    state.setProperty (Config::SamplePlayer::currentFileName.key, Config::SamplePlayer::currentFileName.value, nullptr);
    state.setProperty (Config::Preset::currentName.key, Config::Preset::currentName.value, nullptr);
    state.setProperty (Config::Common::processorOrder.key, defaultProcessorOrderText(), nullptr);

    dspEngine = std::make_unique<Processor::DspEngine> (apvts, bpm, ppqPosition, isPlaying,
                                                        Utilities::ProcessorOrderHelper::chainPlanning());
    samplePlayer = dynamic_cast<Processor::SamplePlayer*> (dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
    sampleLoader = std::make_unique<Service::SampleLoader> (samplePlayer);
    apvts.state.addListener (this);
    presetManager = std::make_unique<Service::PresetManager> (apvts);

    const auto sampleFolder = Config::SamplePlayer::defaultDirectory().value;
    if (! sampleFolder.isDirectory())
        sampleFolder.createDirectory();

    stateChangeReporter = std::make_unique<StateChangeReporter> (
        apvts.state,
        juce::Array<juce::Identifier> { Config::Common::processorOrder.key, Config::SamplePlayer::currentFileName.key,
                                        Config::SamplePlayer::currentFilePath.key },
        [this] {
            updateHostDisplay (ChangeDetails {}.withNonParameterStateChanged (true));
            presetManager->userChangedState();
        });

    randomizeManager->startThread (juce::Thread::Priority::normal);
}

VentriskAudioProcessor::~VentriskAudioProcessor()
{
    stateChangeReporter.reset();
    randomizeManager.reset();
    apvts.state.removeListener (this);
    cancelPendingUpdate();
    presetManager.reset();
    dspEngine.reset();
}

//==============================================================================
void VentriskAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // JUCE's LV2 wrapper prepares the processor once, right after it starts
    // listening to it: its host then hears the starting values with the first block.
    HostValueReport::reportEveryValueToLv2Host (*this);

    const auto channels = juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels());

    if (! (sampleRate > 0.0 && std::isfinite (sampleRate)) || samplesPerBlock <= 0 || channels <= 0)
    {
        preparedBlockSize = 0;
        return;
    }

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) samplesPerBlock, (juce::uint32) channels };
    preparedSampleRate = sampleRate;
    transportClock.prepare (sampleRate);

    dspEngine->prepare (spec);

    masterSection.prepare (spec);

    preparedChannels = channels;
    preparedBlockSize = samplesPerBlock;
}

void VentriskAudioProcessor::releaseResources()
{
    dspEngine->reset();
    masterSection.reset();
}

//==============================================================================
void VentriskAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (preparedBlockSize == 0)
        return;

    // The clock runs on while bypassed, so a host that sends its position
    // only now and then still finds the pumper in time afterwards.
    transportClock.readHost (getPlayHead());

    if (masterSection.followBypass())
    {
        transportClock.advance (buffer.getNumSamples());
        return;
    }

    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    const auto numChannels = juce::jmin ((size_t) buffer.getNumChannels(), (size_t) preparedChannels);
    auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, numChannels);
    SampleSanitiser::replaceNonFinite (block);

    // A host may send more samples than it announced: work in prepared-size
    // pieces, each starting at its own place in the transport. A looping
    // host's loop end inside the block ends a piece too, so that the next
    // one starts at the loop's start, as if the host had split the block there.
    for (size_t start = 0; start < block.getNumSamples();)
    {
        const auto length = juce::jmin ((size_t) preparedBlockSize, block.getNumSamples() - start,
                                        (size_t) transportClock.samplesUntilLoopEnd());
        masterSection.process (block.getSubBlock (start, length), *dspEngine);
        transportClock.advance ((int) length);
        start += length;
    }
}

//==============================================================================
void VentriskAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream stream (destination, false);
    hostState.copy().writeToStream (stream);
}

void VentriskAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 0)
        return;

    if (auto tree = decodeState (data, (size_t) sizeInBytes); tree.isValid())
        hostState.restore (tree);
}

juce::ValueTree VentriskAudioProcessor::decodeState (const void* data, size_t sizeInBytes)
{
    // A damaged blob can keep JUCE's reader looping for minutes or overflow the stack.
    if (data == nullptr || sizeInBytes == 0 || ! StateBlobCheck::isSafeToDecode (data, sizeInBytes))
        return {};

    juce::MemoryInputStream stream (data, sizeInBytes, false);
    auto tree = juce::ValueTree::readFromStream (stream);

    // Another plug-in's blob would reset every parameter: take only our own,
    // and only when it decoded whole.
    if (! tree.isValid() || ! tree.hasType (Config::parameterRootId) || ! isCompleteEncoding (tree, data, sizeInBytes))
        return {};

    Utilities::ParameterHelper::removeNonFiniteValues (tree);
    return tree;
}

bool VentriskAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void VentriskAudioProcessor::valueTreeRedirected (juce::ValueTree&)
{
    // Decoding a sample takes a while: not inside the restore itself.
    triggerAsyncUpdate();
}

void VentriskAudioProcessor::handleAsyncUpdate()
{
    const auto sample = sampleLoader->findStoredSample (Config::SamplePlayer::defaultDirectory().value, apvts.state);
    if (sample.existsAsFile())
        sampleLoader->loadSample (sample);
}

juce::AudioProcessorEditor* VentriskAudioProcessor::createEditor()
{
    return new VentriskEditor (*this);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VentriskAudioProcessor();
}
