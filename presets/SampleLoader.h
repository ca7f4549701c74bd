#pragma once

#include "dsp/SamplePlayer.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_data_structures/juce_data_structures.h>

namespace Service
{
/** Decodes texture samples and hands them to the sample player, and finds a
    stored sample name again in the sample folder.

    A file is refused, leaving the player as it is, when no registered format
    reads it, when it holds no samples or no channels, when its header is
    damaged (a WAV or AIFF claiming more frames than its bytes hold, frames
    too wide for JUCE's readers or samples of a width they cannot decode, a
    rate above maximumSampleRate), or when it
    is longer than maximumSeconds at its own rate: the whole file is decoded in one go
    on the message thread, so its size must stay bounded.

    Threading: [message thread] throughout; the only crossing to the audio
    thread is the player's hand-over.
*/
class SampleLoader
{
public:
    /** Registers WAV, AIFF, FLAC and Ogg Vorbis. The player may be null (then
        nothing is ever handed over) and must outlive the loader.
        [message thread; allocates] */
    explicit SampleLoader (Processor::SamplePlayer* player);

    /** Decodes the whole file and hands it to the player. Returns false, and
        changes nothing, for a file it refuses. [message thread; allocates] */
    bool loadSample (const juce::File& file);

    /** Whether loadSample would take the file, judged by its header alone
        (only a file too big for this machine's memory is found out by
        decoding it). [message thread; allocates] */
    bool canRead (const juce::File& file);

    /** The sample a stored name stands for, below folder (searched through
        its sub-folders): among the files a registered format reads, the one
        whose name without extension is the name, else the first whose name
        contains it, ignoring case either way; a non-existent file when the
        name is empty or nothing matches. [message thread; allocates] */
    juce::File findSample (const juce::File& folder, const juce::String& name) const;

    /** The sample a state stands for, below folder: the file at the state's
        "currentFilePath" when it is still there, is an audio file and carries
        the state's "currentFileName" (so two samples of one name in two
        sub-folders stay apart); otherwise, as for a state stored without a
        path, findSample with the name. [message thread; allocates] */
    juce::File findStoredSample (const juce::File& folder, const juce::ValueTree& state) const;

    /** Writes a chosen sample into the state: its path below folder (removed
        when the file lies outside it), then its name, so that whoever hears
        of the name finds the path already there. [message thread; allocates] */
    static void storeChoice (juce::ValueTree& state, const juce::File& folder, const juce::File& file);

    /** The longest sample accepted, in seconds at the file's own rate. */
    static constexpr double maximumSeconds = 600.0;

    /** The highest rate a file may have, in Hz; higher rates are refused. */
    static constexpr double maximumSampleRate = 384000.0;

    /** Channels kept from a file: a mono or stereo bus never plays more. */
    static constexpr int maximumChannels = 2;

    /** False for a file this reader cannot be trusted with: frames too wide for
        JUCE's readers, or a WAV or AIFF whose header claims more frames than the
        file's bytes hold (truncated or damaged) or whose samples JUCE's reader
        cannot decode (see decodesSampleWidth). [any thread; no allocation] */
    static bool isReadableShape (const juce::AudioFormatReader& reader, juce::int64 fileBytes);

    /** True when JUCE's WAV or AIFF reader decodes samples of the reader's
        width: 8, 16 or 24-bit integers, or 32-bit integers or floats.
        [any thread; no allocation] */
    static bool decodesSampleWidth (const juce::AudioFormatReader& reader);

private:
    std::unique_ptr<juce::AudioFormatReader> openReadable (const juce::File& file);
    Processor::ReferenceCountedBuffer::Ptr decode (juce::AudioFormatReader& reader) const;
    bool isAudioFile (const juce::File& file) const;

    juce::AudioFormatManager formats;
    Processor::SamplePlayer* player = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleLoader)
};
} // namespace Service
