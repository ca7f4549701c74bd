#include "presets/SampleLoader.h"

#include "plugin/Config.h"

#include <cmath>
#include <limits>
#include <new>

namespace Service
{
namespace
{
/** A length the sample player can index with an int and that stays within
    maximumSeconds at the file's rate; a zero or unusable rate has no such length. */
bool isAcceptableLength (juce::int64 length, double sampleRate)
{
    // Above the highest rate recordings use, the ten minutes a file may
    // last would be gigabytes: such a rate only comes from a damaged header.
    if (length <= 0 || ! (sampleRate > 0.0) || sampleRate > SampleLoader::maximumSampleRate)
        return false;

    const auto limit = juce::jmin ((double) std::numeric_limits<int>::max(), SampleLoader::maximumSeconds * sampleRate);
    return (double) length <= limit;
}

/** Depth-first, sorted by path, so that the same folder always gives the same answer. */
juce::Array<juce::File> filesBelow (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, true);
    files.sort();
    return files;
}
} // namespace

SampleLoader::SampleLoader (Processor::SamplePlayer* target) : player (target)
{
    formats.registerBasicFormats();
}

bool SampleLoader::loadSample (const juce::File& file)
{
    const auto reader = openReadable (file);
    if (reader == nullptr)
        return false;

    auto buffer = decode (*reader);
    if (buffer == nullptr)
        return false;

    if (player != nullptr)
        player->handOver (buffer);

    return true;
}

bool SampleLoader::canRead (const juce::File& file)
{
    return openReadable (file) != nullptr;
}

std::unique_ptr<juce::AudioFormatReader> SampleLoader::openReadable (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || ! isReadableShape (*reader, file.getSize()) || reader->numChannels == 0
        || ! isAcceptableLength (reader->lengthInSamples, reader->sampleRate))
        return nullptr;

    return reader;
}

bool SampleLoader::isReadableShape (const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const auto frameBytes = (juce::int64) reader.numChannels * (juce::int64) reader.bitsPerSample / 8;

    // JUCE's WAV and AIFF readers read whole frames through a buffer of this
    // many bytes: a wider frame never advances, and the read never ends.
    constexpr juce::int64 readerBufferBytes = 480 * 3 * 4;
    if (frameBytes > readerBufferBytes)
        return false;

    const auto storesFramesAsTheyAre = reader.getFormatName() == juce::WavAudioFormat().getFormatName()
                                       || reader.getFormatName() == juce::AiffAudioFormat().getFormatName();
    if (! storesFramesAsTheyAre)
        return true;

    // Their frames are stored as they are, so a header that claims more frames
    // than the file's bytes can hold is damaged; taking it at its word would
    // decode minutes of silence from a file of a few bytes.
    return decodesSampleWidth (reader) && frameBytes > 0 && reader.lengthInSamples <= fileBytes / frameBytes;
}

bool SampleLoader::decodesSampleWidth (const juce::AudioFormatReader& reader)
{
    // The widths JUCE's WAV and AIFF readers convert: whole bytes of integers,
    // or 32-bit floats. They open a file of any other width (12 bits, say)
    // and then write none of its samples.
    switch (reader.bitsPerSample)
    {
        case 8:
        case 16:
        case 24: return ! reader.usesFloatingPointData;
        case 32: return true;
        default: return false;
    }
}

Processor::ReferenceCountedBuffer::Ptr SampleLoader::decode (juce::AudioFormatReader& reader) const
{
    const auto length = reader.lengthInSamples;
    const auto channels = juce::jmin ((int) reader.numChannels, maximumChannels);

    if (channels <= 0 || ! isAcceptableLength (length, reader.sampleRate))
        return nullptr;

    try
    {
        Processor::ReferenceCountedBuffer::Ptr buffer (
            new Processor::ReferenceCountedBuffer (channels, (int) length, reader.sampleRate));

        if (! reader.read (&buffer->audio, 0, (int) length, 0, true, true))
            return nullptr;

        return buffer;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr; // too big for this machine: refused like any other unreadable file
    }
}

bool SampleLoader::isAudioFile (const juce::File& file) const
{
    for (auto* format : formats)
        if (format->canHandleFile (file))
            return true;

    return false;
}

juce::File SampleLoader::findSample (const juce::File& folder, const juce::String& name) const
{
    if (name.isEmpty() || ! folder.isDirectory())
        return {};

    juce::File firstContaining;

    for (const auto& file : filesBelow (folder))
    {
        if (! isAudioFile (file))
            continue;

        const auto stem = file.getFileNameWithoutExtension();

        if (stem.equalsIgnoreCase (name))
            return file;

        if (firstContaining == juce::File() && stem.containsIgnoreCase (name))
            firstContaining = file;
    }

    return firstContaining;
}

juce::File SampleLoader::findStoredSample (const juce::File& folder, const juce::ValueTree& state) const
{
    namespace Player = Config::SamplePlayer;
    const auto name = state.getProperty (Player::currentFileName.key).toString();
    const auto path = state.getProperty (Player::currentFilePath.key).toString();

    // A path from a state or a preset may point anywhere: only a file below the folder counts.
    if (path.isNotEmpty())
        if (const auto file = folder.getChildFile (path);
            file.isAChildOf (folder) && file.existsAsFile() && isAudioFile (file)
            && file.getFileNameWithoutExtension() == name)
            return file;

    return findSample (folder, name);
}

void SampleLoader::storeChoice (juce::ValueTree& state, const juce::File& folder, const juce::File& file)
{
    namespace Player = Config::SamplePlayer;

    if (file.isAChildOf (folder))
        state.setProperty (Player::currentFilePath.key, file.getRelativePathFrom (folder).replaceCharacter ('\\', '/'), nullptr);
    else
        state.removeProperty (Player::currentFilePath.key, nullptr);

    state.setProperty (Player::currentFileName.key, file.getFileNameWithoutExtension(), nullptr);
}
} // namespace Service
