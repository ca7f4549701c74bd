/*
 * Carries out the steps of one render job against the processor the Renderer owns: listing
 * parameters and presets, restoring state from a file or preset, loading a sample, applying
 * settings and a chain order, rendering, and saving the result. Rendering checks the input and
 * output in render, then renderInto sets up buses, play head, seed and block size, and streams the
 * input through processBlock into a WAV file. Messages that state changes post are flushed before
 * a sample load and every few milliseconds of audio while rendering. Each step reports failure by
 * returning false with a one-line reason.
 */
#include "render/Renderer.h"

#include "render/SimulatedPlayHead.h"

#include "dsp/WowFlutterProcessor.h"
#include "presets/ContentFolder.h"
#include "presets/SampleLoader.h"
#include "presets/UserPresets.h"

#include <iostream>
#include <unistd.h>

namespace
{
// Parameter listings and range errors both format numbers through this function, so they print the
// same text for the same value.
juce::String numberText (float value)
{
    return juce::String (value);
}

// Keeps the input's bit depth when it is 8, 16, 24 or 32. Any other reported depth falls back to
// 24. For example, a 16-bit input gives a 16-bit WAV, and a reader that reports 12 bits gives a
// 24-bit one.
int wavBitDepthFor (const juce::AudioFormatReader& reader)
{
    const auto bits = (int) reader.bitsPerSample;
    return (bits == 8 || bits == 16 || bits == 24 || bits == 32) ? bits : 24;
}

/** Delivers every message posted so far (asynchronous state changes such as
    a new chain order, timers), as a host's message thread would between
    audio callbacks. A marker posted last tells when the queue is drained, so
    no fixed wait is needed. [message thread] */
void deliverPendingMessages()
{
    // Running the dispatch loop is only allowed on the message thread, so without a manager, or
    // off that thread, nothing is delivered.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || ! messageManager->isThisTheMessageThread())
        return;

    // The flag is shared, so the callback can still write to it if it runs after this function has
    // returned, for example after the loop quit.
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    // If the marker cannot be posted, the wait below would never end, so the function gives up.
    if (! juce::MessageManager::callAsync ([delivered] { delivered->store (true); }))
        return;

    while (! delivered->load())
        if (! messageManager->runDispatchLoopUntil (0))
            break; // the loop was told to quit
}

/** A text progress bar on standard error, redrawn when the percentage moves. */
class ProgressBar
{
public:
    explicit ProgressBar (bool visible) : shown (visible) {}

    // Ends the bar's line only if something was drawn, so later output on standard error starts on
    // a fresh line.
    ~ProgressBar()
    {
        if (shown && lastPercent >= 0)
            std::cerr << std::endl;
    }

    void update (juce::int64 done, juce::int64 total)
    {
        if (! shown || total <= 0)
            return;

        // The product is computed in int64, so long files do not overflow. Example: 441000 of
        // 882000 samples gives 50%, which fills 20 of the 40 characters.
        const auto percent = (int) (100 * done / total);
        if (percent == lastPercent)
            return;

        lastPercent = percent;
        constexpr int width = 40;
        const auto filled = percent * width / 100;
        std::cerr << "\rrendering [" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ')
                  << "] " << percent << "%" << std::flush;
    }

private:
    bool shown;
    // -1 means nothing has been drawn yet, so the first update always draws, even at 0%.
    int lastPercent = -1;
};
} // namespace

Renderer::Renderer()
{
    // Input readers come only from the formats registered here; without them, createReaderFor
    // finds no reader for any file.
    formats.registerBasicFormats();
}

// Skips parameters that are not ranged. The default is converted from normalised to real units, so
// minimum, maximum and default share one unit. The columns are separated by tabs.
juce::String Renderer::listParameters() const
{
    juce::String text;

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& range = ranged->getNormalisableRange();
        text << ranged->getParameterID() << '\t' << ranged->getName (1024) << '\t' << numberText (range.start) << '\t'
             << numberText (range.end) << '\t' << numberText (ranged->convertFrom0to1 (ranged->getDefaultValue())) << '\n';
    }

    return text;
}

bool Renderer::loadState (const juce::File& stateFile, juce::String& error)
{
    juce::MemoryBlock blob;
    if (! stateFile.existsAsFile() || ! stateFile.loadFileAsData (blob))
    {
        error = "cannot read the state file \"" + stateFile.getFullPathName() + "\"";
        return false;
    }

    // Decoding first rejects a partial or foreign blob before setStateInformation changes the
    // processor, since that call has no way to report failure.
    if (! VentriskAudioProcessor::decodeState (blob.getData(), blob.getSize()).isValid())
    {
        error = "\"" + stateFile.getFullPathName() + "\" is not a whole Ferrawn state";
        return false;
    }

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    return true;
}

bool Renderer::loadPreset (const juce::String& preset, juce::String& error)
{
    // A file in the working folder wins over a listed preset with the same name.
    auto presetFile = juce::File::getCurrentWorkingDirectory().getChildFile (preset);

    if (! presetFile.existsAsFile())
    {
        const auto named = Service::PresetManager::findPreset (preset);
        if (! named)
        {
            error = "no preset file and no preset named \"" + preset + "\" (see --list-presets)";
            return false;
        }
        presetFile = named->file;
    }

    if (! processor.presetManager->loadPreset (presetFile.getFullPathName()))
    {
        error = "\"" + presetFile.getFullPathName() + "\" is not a Ferrawn preset";
        return false;
    }

    return true;
}

juce::String Renderer::listPresets() const
{
    juce::String text;

    for (const auto& folder : Service::getUserPresets())
        for (const auto& preset : folder.presets)
            text << preset.name << '\t' << preset.file.getFullPathName() << '\n';

    return text;
}

bool Renderer::savePreset (const juce::String& name, juce::String& error, juce::String& report)
{
    // Checked before saving, because once the save is done the file exists either way.
    const auto replacing = Service::userPresetFileFor (name).existsAsFile();

    const auto result = processor.presetManager->savePreset (name);
    if (result.failed())
    {
        error = result.getErrorMessage();
        return false;
    }

    // The report takes the name and path from the preset manager's current preset after the save,
    // not from the requested name.
    const auto& saved = processor.presetManager->currentPreset;
    report = "saved preset \"" + saved.name + "\" to " + saved.file.getFullPathName()
             + (replacing ? " (replaced the preset that was there)" : "");
    return true;
}

juce::String Renderer::missingSampleWarning() const
{
    const auto name = processor.apvts.state.getProperty (Config::SamplePlayer::currentFileName.key).toString();
    // An empty name means the state asks for no sample, so there is nothing to warn about.
    if (name.isEmpty())
        return {};

    const auto folder = Config::SamplePlayer::defaultDirectory().value;
    if (Service::SampleLoader (nullptr).findStoredSample (folder, processor.apvts.state).existsAsFile())
        return {};

    return "the sample \"" + name + "\" that the state names is not in the sample folder \"" + folder.getFullPathName()
           + "\"; rendering without it";
}

bool Renderer::loadSample (const juce::File& sampleFile, juce::String& error)
{
    // A restored state or preset may have asked for its own sample; that load
    // runs first, so the sample chosen here is the one that plays.
    deliverPendingMessages();

    // A missing processor, or one of another type, gives null here, and that is reported as the
    // same load error as a file that fails to load.
    auto* player = dynamic_cast<Processor::SamplePlayer*> (
        processor.dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));

    Service::SampleLoader loader (player);
    if (player == nullptr || ! loader.loadSample (sampleFile))
    {
        error = "cannot load the sample \"" + sampleFile.getFullPathName()
                + "\" (WAV, AIFF, FLAC or Ogg Vorbis with samples, at most ten minutes long)";
        return false;
    }

    // The choice is stored only after a successful load, so the state never names a sample that
    // did not load.
    Service::SampleLoader::storeChoice (processor.apvts.state, Config::SamplePlayer::defaultDirectory().value, sampleFile);
    return true;
}

bool Renderer::applySettings (const std::vector<RenderOptions::ParameterSetting>& settings, juce::String& error)
{
    // Settings are applied in order and stop at the first error; the settings before it stay
    // applied.
    for (const auto& setting : settings)
    {
        auto* parameter = processor.apvts.getParameter (setting.id);
        if (parameter == nullptr)
        {
            error = "unknown parameter id \"" + setting.id + "\" (see --list-params)";
            return false;
        }

        const auto& range = parameter->getNormalisableRange();
        // Values are in real units, and both ends of the range are allowed. For example, with a
        // range of 0 to 100, 100 is accepted and 100.5 is rejected.
        if (setting.value < range.start || setting.value > range.end)
        {
            error = "the value " + numberText (setting.value) + " of \"" + setting.id + "\" lies outside its range "
                    + numberText (range.start) + " to " + numberText (range.end);
            return false;
        }

        // The gesture brackets make the change reach listeners the way a user edit does.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (setting.value));
        parameter->endChangeGesture();
    }

    return true;
}

void Renderer::setOrder (const juce::String& orderText)
{
    // The text is stored as given; nothing checks it here.
    processor.apvts.state.setProperty (Config::Common::processorOrder.key, orderText, nullptr);
}

bool Renderer::render (const RenderOptions& options, juce::String& error)
{
    const auto& input = options.inputFile;
    if (! input.existsAsFile())
    {
        error = "the input file \"" + input.getFullPathName() + "\" does not exist";
        return false;
    }

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (input));
    if (reader == nullptr)
    {
        error = "cannot decode \"" + input.getFullPathName() + "\" (WAV, AIFF, FLAC and Ogg Vorbis files are read)";
        return false;
    }

    // The readers would pad a truncated file with silence rather than fail.
    if (! Service::SampleLoader::isReadableShape (*reader, input.getSize()))
    {
        error = "\"" + input.getFullPathName() + "\" holds less audio than its header says (truncated or damaged)";
        return false;
    }

    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        error = "\"" + input.getFullPathName() + "\" has " + juce::String (reader->numChannels)
                + " channels; Ferrawn takes mono or stereo";
        return false;
    }

    // Written as a negation so that a NaN rate is rejected too: every comparison with NaN is
    // false.
    if (! (reader->sampleRate >= 8000.0 && reader->sampleRate <= 768000.0))
    {
        error = "\"" + input.getFullPathName() + "\" has an unusable sample rate of " + juce::String (reader->sampleRate) + " Hz";
        return false;
    }

    // Both output checks run before any processing, so a bad path fails fast.
    if (options.outputFile.isDirectory())
    {
        error = "the output \"" + options.outputFile.getFullPathName() + "\" is a folder; give a file name";
        return false;
    }

    if (! options.outputFile.getParentDirectory().isDirectory())
    {
        error = "the output folder \"" + options.outputFile.getParentDirectory().getFullPathName() + "\" does not exist";
        return false;
    }

    // If renderInto fails, the temporary file is deleted when partial goes out of scope, and an
    // existing output file is left untouched.
    juce::TemporaryFile partial (options.outputFile);
    if (! renderInto (*reader, partial.getFile(), options, error))
        return false;

    if (! partial.overwriteTargetFileWithTemporary())
    {
        error = "cannot write \"" + options.outputFile.getFullPathName() + "\"";
        return false;
    }

    return true;
}

bool Renderer::renderInto (juce::AudioFormatReader& reader, const juce::File& destination,
                           const RenderOptions& options, juce::String& error)
{
    const auto channels = (int) reader.numChannels;
    const auto sampleRate = reader.sampleRate;
    const auto blockSize = options.blockSize;

    // Input and output get the same channel set, so a mono file renders to mono and a stereo file
    // to stereo.
    const auto channelSet = juce::AudioChannelSet::canonicalChannelSet (channels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSet);
    layout.outputBuses.add (channelSet);
    if (! processor.setBusesLayout (layout))
    {
        error = "the processor refused a " + juce::String (channels) + "-channel layout";
        return false;
    }

    std::unique_ptr<juce::FileOutputStream> stream (destination.createOutputStream());
    if (stream == nullptr || stream->failedToOpen())
    {
        error = "cannot write into the folder of \"" + options.outputFile.getFullPathName() + "\"";
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) channels, wavBitDepthFor (reader), {}, 0));
    if (writer == nullptr)
    {
        error = "cannot create a WAV writer for " + juce::String (sampleRate) + " Hz";
        return false;
    }
    // Ownership passes only once the writer exists; until then the unique_ptr still deletes the
    // stream on each early return.
    stream.release(); // the writer owns it now

    std::unique_ptr<SimulatedPlayHead> playHead;
    if (options.wantsPlayHead())
        playHead = std::make_unique<SimulatedPlayHead> (options.tempo.value_or (120.0), options.position.value_or (0.0),
                                                        options.playing, sampleRate);
    // Also called with null when no transport option was given, which clears any earlier play
    // head.
    processor.setPlayHead (playHead.get());

    // The seed only takes effect if the engine holds a wow processor of this type; otherwise it is
    // ignored without an error.
    if (options.seed)
        if (auto* wow = dynamic_cast<WowFlutterProcessor*> (
                processor.dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::Wow)))
            wow->setSeed (*options.seed);

    // The rate and block size are set before prepareToPlay, so preparation sees the same values.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    // Carriage-return redraws only make sense on a terminal, not in a log.
    ProgressBar progress (! options.quiet && isatty (STDERR_FILENO) != 0
                          && reader.lengthInSamples > (juce::int64) (5.0 * sampleRate));

    // About 5 ms of audio. At 48000 Hz that is 240 samples: with 512-sample blocks every block
    // delivers, and with 64-sample blocks every fourth block does (positions 0, 256, 512 and so
    // on). The minimum of 1 keeps the interval positive.
    const auto deliveryInterval = juce::jmax ((juce::int64) 1, (juce::int64) (sampleRate / 200.0));
    juce::int64 nextDelivery = 0;

    bool ok = true;
    for (juce::int64 position = 0; position < reader.lengthInSamples; position += blockSize)
    {
        // The last block may be shorter. For example, 1000 samples in 512-sample blocks are
        // processed as 512, then 488.
        const auto numSamples = (int) juce::jmin ((juce::int64) blockSize, reader.lengthInSamples - position);
        // Avoids reallocating, so shrinking the buffer for the last block does not allocate on the
        // audio path.
        buffer.setSize (channels, numSamples, false, false, true);

        if (! reader.read (&buffer, 0, numSamples, position, true, true))
        {
            error = "reading \"" + options.inputFile.getFullPathName() + "\" failed";
            ok = false;
            break;
        }

        // Often enough for messages to arrive within a few milliseconds of
        // audio, whatever the block size, without paying for it on every tiny block.
        if (position >= nextDelivery)
        {
            deliverPendingMessages();
            nextDelivery = position + deliveryInterval;
        }

        // The MIDI buffer stays empty for the whole render.
        processor.processBlock (buffer, midi);

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
        {
            error = "writing \"" + options.outputFile.getFullPathName() + "\" failed (disk full?)";
            ok = false;
            break;
        }

        // Advanced after processing, so during processBlock the play head reports the start of the
        // current block.
        if (playHead != nullptr)
            playHead->advance (numSamples);

        progress.update (position + numSamples, reader.lengthInSamples);
    }

    // Runs on failure too. The play head is a local object destroyed when this function returns,
    // so detaching it leaves the processor no dangling pointer.
    processor.releaseResources();
    processor.setPlayHead (nullptr);

    // Flushing is skipped after an earlier failure, so the first error message is kept.
    if (ok && ! writer->flush())
    {
        error = "writing \"" + options.outputFile.getFullPathName() + "\" failed (disk full?)";
        ok = false;
    }

    return ok;
}

bool Renderer::saveState (const juce::File& stateFile, juce::String& error)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // The data goes to a sibling temporary file first, so an existing state file survives a failed
    // write.
    juce::TemporaryFile partial (stateFile);
    if (! partial.getFile().replaceWithData (blob.getData(), blob.getSize()) || ! partial.overwriteTargetFileWithTemporary())
    {
        error = "cannot write the state file \"" + stateFile.getFullPathName() + "\"";
        return false;
    }

    return true;
}

juce::String Renderer::stateAsXml()
{
    // Serialises a copy of the parameter state tree; if no XML can be made, the result is an empty
    // string.
    if (auto xml = processor.apvts.copyState().createXml())
        return xml->toString();

    return {};
}
