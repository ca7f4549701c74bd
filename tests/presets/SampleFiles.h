#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace test
{
/** A folder of its own for one test, removed afterwards. */
struct ScopedFolder
{
    explicit ScopedFolder (const juce::File& parent = juce::File::getSpecialLocation (juce::File::tempDirectory));
    ~ScopedFolder();

    juce::File folder;
};

/** A child of the folder with a name no other test process picks. */
juce::File uniqueChild (const juce::File& parent, const juce::String& prefix, const juce::String& suffix = {});

using Fill = std::function<float (int channel, int sample)>;

/** A sine of the given frequency on every channel. */
Fill sineFill (double frequency, double rate, float amplitude = 0.5f);

/** Writes a small audio file with JUCE's own writers, picked by the file's extension. */
void writeAudio (const juce::File& file, int channels, double rate, int numSamples, const Fill& fill = {}, int bits = 16);

/** Writes a WAV or AIFF (picked by the extension) header and samples byte
    by byte, so that any sample width can be stored, also those JUCE's own
    writers refuse (12 bits, say). Each sample takes whole bytes, as both
    formats store it; floatingPoint marks a WAV's samples as IEEE floats. */
void writePcmByHand (const juce::File& file, int channels, int rate, int bits, int numFrames, bool floatingPoint = false);

/** Cuts a file down to its first bytes, as an interrupted copy leaves it:
    a WAV then claims more frames than it holds. */
void truncate (const juce::File& file, juce::int64 keptBytes);

/** Writes text into a file, creating its folder. */
void writeText (const juce::File& file, const juce::String& text);
} // namespace test
