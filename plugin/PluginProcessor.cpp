#include "plugin/PluginProcessor.h"

#include "dsp/SampleSanitiser.h"
#include "gui/PluginEditor.h"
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

bool isOn (const std::atomic<float>* parameter) noexcept
{
    return parameter->load() != 0.0f;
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

    outputDryWetParameter = parameterValue (Config::Gain::outputDryWet.id);
    outputGainParameter = parameterValue (Config::Gain::outputGain.id);
    inputGainParameter = parameterValue (Config::Gain::inputGain.id);
    masterBypassParameter = parameterValue (Config::Gain::bypass.id);
    eqOnParameter = parameterValue (Config::Gain::EQbypass.id);
    compressorParameter = parameterValue (Config::Gain::compressor.id);
    compressorOnParameter = parameterValue (Config::Gain::COMPbypass.id);
    stereoOnParameter = parameterValue (Config::Stereo::bypass.id);

    apvts.addParameterListener (Config::Gain::compressor.id, this);

    dryWetMixer.reset();
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);

    const auto sampleFolder = Config::SamplePlayer::defaultDirectory().value;
    if (! sampleFolder.isDirectory())
        sampleFolder.createDirectory();

    stateChangeReporter = std::make_unique<StateChangeReporter> (
        *this, apvts.state,
        juce::Array<juce::Identifier> { Config::Common::processorOrder.key, Config::SamplePlayer::currentFileName.key,
                                        Config::SamplePlayer::currentFilePath.key });

    randomizeManager->startThread (juce::Thread::Priority::normal);
}

VentriskAudioProcessor::~VentriskAudioProcessor()
{
    stateChangeReporter.reset();
    apvts.removeParameterListener (Config::Gain::compressor.id, this);
    randomizeManager.reset();
    apvts.state.removeListener (this);
    cancelPendingUpdate();
    presetManager.reset();
    dspEngine.reset();
}

std::atomic<float>* VentriskAudioProcessor::parameterValue (const juce::String& id)
{
    return Utilities::ParameterHelper::rawValue (apvts, id);
}

//==============================================================================
void VentriskAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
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

    outputGainStage.prepare (spec);
    inputGainStage.prepare (spec);
    outputGainStage.setRampDurationSeconds (0.02);
    inputGainStage.setRampDurationSeconds (0.02);
    outputGainStage.setGainDecibels (outputGainParameter->load());
    inputGainStage.setGainDecibels (inputGainParameter->load());

    masterEq.prepare (spec);
    dryWetMixer.prepare (spec);

    masterCompressor.setAttack (5.0f);
    masterCompressor.setRelease (50.0f);
    masterCompressor.setRatio (4.0f);
    masterCompressor.prepare (spec);
    compressorThreshold.reset (sampleRate, SwitchFade::fadeSeconds);
    if (compressorThresholdIsSet)   // a glide cut short lands where it was heading
        masterCompressor.setThreshold (compressorThreshold.getTargetValue());

    stereoExpander.prepare (spec);

    // A fresh start takes the switches as they stand, without fading.
    processingSwitch.prepare (spec, ! isOn (masterBypassParameter));
    eqSwitch.prepare (spec, isOn (eqOnParameter));
    compressorSwitch.prepare (spec, isOn (compressorOnParameter));
    stereoSwitch.prepare (spec, isOn (stereoOnParameter));

    levelFollowerLeft.prepare ((float) sampleRate);
    levelFollowerRight.prepare ((float) sampleRate);

    preparedChannels = channels;
    preparedBlockSize = samplesPerBlock;
}

void VentriskAudioProcessor::releaseResources()
{
    dspEngine->reset();
    outputGainStage.reset();
    dryWetMixer.reset();
}

//==============================================================================
void VentriskAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (preparedBlockSize == 0)
        return;

    // The clock runs on while bypassed, so a host that sends its position
    // only now and then still finds the pumper in time afterwards.
    transportClock.readHost (getPlayHead());

    processingSwitch.setOn (! isOn (masterBypassParameter));
    if (processingSwitch.isOff())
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
    // pieces, each starting at its own place in the transport.
    for (size_t start = 0; start < block.getNumSamples(); start += (size_t) preparedBlockSize)
    {
        const auto piece = block.getSubBlock (start, juce::jmin ((size_t) preparedBlockSize, block.getNumSamples() - start));
        processingSwitch.process (piece, [this] (juce::dsp::AudioBlock<float> b) { processMasterSection (b); });
        transportClock.advance ((int) piece.getNumSamples());
    }
}

void VentriskAudioProcessor::processMasterSection (juce::dsp::AudioBlock<float> block)
{
    const juce::dsp::ProcessContextReplacing<float> context (block);

    dryWetMixer.pushDrySamples (block);

    dspEngine->process (context);

    inputGainStage.setGainDecibels (inputGainParameter->load());
    inputGainStage.process (context);

    processEq (block);

    compressorSwitch.setOn (isOn (compressorOnParameter));
    applyCompressorThreshold();
    compressorSwitch.process (block, [this] (juce::dsp::AudioBlock<float> b) { processCompressor (b); });

    outputGainStage.setGainDecibels (outputGainParameter->load());
    outputGainStage.process (context);

    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, outputDryWetParameter->load()));
    dryWetMixer.mixWetSamples (block);

    // "stereoBypass" on means the expander runs.
    stereoSwitch.setOn (isOn (stereoOnParameter));
    stereoSwitch.process (block, [this] (juce::dsp::AudioBlock<float> b)
                          { stereoExpander.process (juce::dsp::ProcessContextReplacing<float> (b)); });

    if (! SampleSanitiser::isFinite (block))
        recoverFromNonFiniteOutput (block);

    followOutputLevels (block);
}

void VentriskAudioProcessor::processEq (juce::dsp::AudioBlock<float> block) noexcept
{
    // "eqBypass" on means the EQ runs. Unheard, its settings have nothing to glide through.
    eqSwitch.setOn (isOn (eqOnParameter));
    if (eqSwitch.isOff())
        masterEq.settle();

    eqSwitch.process (block, [this] (juce::dsp::AudioBlock<float> b) { masterEq.process (b); });
}

void VentriskAudioProcessor::applyCompressorThreshold()
{
    // The threshold is 10 dB minus the amount. It glides to a new value,
    // except for the first one and while the compressor is not heard.
    auto expected = true;
    if (compressorChanged.compare_exchange_strong (expected, false))
        compressorThreshold.setTargetValue (10.0f - compressorParameter->load());

    if (! compressorThresholdIsSet || (compressorSwitch.isOff() && compressorThreshold.isSmoothing()))
    {
        compressorThreshold.setCurrentAndTargetValue (compressorThreshold.getTargetValue());
        masterCompressor.setThreshold (compressorThreshold.getTargetValue());
        compressorThresholdIsSet = true;
    }
}

void VentriskAudioProcessor::processCompressor (juce::dsp::AudioBlock<float> block) noexcept
{
    if (! compressorThreshold.isSmoothing())
    {
        masterCompressor.process (juce::dsp::ProcessContextReplacing<float> (block));
        return;
    }

    for (size_t start = 0; start < block.getNumSamples(); start += (size_t) samplesPerThresholdStep)
    {
        auto piece = block.getSubBlock (start, juce::jmin ((size_t) samplesPerThresholdStep, block.getNumSamples() - start));
        masterCompressor.setThreshold (compressorThreshold.skip ((int) piece.getNumSamples()));
        masterCompressor.process (juce::dsp::ProcessContextReplacing<float> (piece));
    }
}

void VentriskAudioProcessor::recoverFromNonFiniteOutput (juce::dsp::AudioBlock<float> block)
{
    // Finite but huge input can still overflow inside the filters; start them
    // afresh rather than let the overflow ring on in their state.
    block.clear();
    dspEngine->reset();
    masterEq.reset();
    masterCompressor.reset();
    stereoExpander.reset();
}

void VentriskAudioProcessor::followOutputLevels (juce::dsp::AudioBlock<const float> block)
{
    if (block.getNumChannels() == 0)
        return;

    outputLevelLeft.store (levelFollowerLeft.process (block.getChannelPointer (0), block.getNumSamples()));

    if (block.getNumChannels() < 2)
        return;

    outputLevelRight.store (levelFollowerRight.process (block.getChannelPointer (1), block.getNumSamples()));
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

void VentriskAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID.equalsIgnoreCase (Config::Gain::compressor.id))
        compressorChanged.exchange (true);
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
