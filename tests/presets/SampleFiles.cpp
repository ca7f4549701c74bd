/*
 * Test helpers that create sample files on disk: a folder that removes itself, uniquely named
 * children, audio written through JUCE's writers from a per-channel Fill, raw PCM behind a
 * hand-built WAV or AIFF header, files cut short and text files. Each writer creates the parent
 * folder first. An ASSERT in these helpers returns only from the helper, so the calling test goes
 * on with whatever was written.
 */
#include "presets/SampleFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace test
{
ScopedFolder::ScopedFolder (const juce::File& parent)
    : folder (uniqueChild (parent, "ferrawn-samples"))
{
    folder.createDirectory();
}

ScopedFolder::~ScopedFolder()
{
    folder.deleteRecursively();
}

juce::File uniqueChild (const juce::File& parent, const juce::String& prefix, const juce::String& suffix)
{
    // ctest runs tests in separate processes at once: a name that merely does not
    // exist yet can be taken by two of them, so every caller gets a name of its own.
    return parent.getChildFile (prefix + " " + juce::Uuid().toString() + suffix);
}

Fill sineFill (double frequency, double rate, float amplitude)
{
    // Captures by value and ignores the channel. Sample i is at phase 2π·frequency·i/rate, so at
    // 1000 Hz and 48000 Hz one period spans 48 samples.
    return [=] (int, int i) { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate); };
}

void writeAudio (const juce::File& file, int channels, double rate, int numSamples, const Fill& fill, int bits)
{
    file.getParentDirectory().createDirectory();
    // A JUCE file output stream writes after the bytes already in a file, so any old file is
    // removed first.
    file.deleteFile();

    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    // Only .aiff and .aif give AIFF; every other extension, .flac included, gets WAV data.
    juce::AudioFormat& format = file.hasFileExtension ("aiff;aif") ? static_cast<juce::AudioFormat&> (aiff) : wav;

    auto* stream = file.createOutputStream().release();
    ASSERT_NE (stream, nullptr);
    // On success the writer owns the stream, and its destructor at the end of this function
    // finishes the file.
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream, rate, (unsigned int) channels, bits, {}, 0));
    ASSERT_NE (writer, nullptr);

    juce::AudioBuffer<float> audio (channels, numSamples);
    audio.clear();
    if (fill)
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                audio.setSample (channel, i, fill (channel, i));

    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, numSamples));
}

namespace
{
/** The 80-bit extended float an AIFF stores its rate in, for a whole rate. */
void writeExtendedRate (juce::OutputStream& out, int rate)
{
    // For a positive rate, highestBit ends at the index of the top set bit: 48000 gives 15, since
    // 32768 <= 48000 < 65536.
    int highestBit = 0;
    while ((rate >> (highestBit + 1)) != 0)
        ++highestBit;

    // The exponent is biased by 16383 (48000 gives 16398), then the 64-bit mantissa follows with
    // its top set bit shifted to bit 63.
    out.writeShortBigEndian ((short) (16383 + highestBit));
    out.writeInt64BigEndian ((juce::int64) ((juce::uint64) rate << (63 - highestBit)));
}
} // namespace

void writePcmByHand (const juce::File& file, int channels, int rate, int bits, int numFrames, bool floatingPoint)
{
    // Rounds up to whole bytes: 12 bits take 2, 20 take 3 and 4 take 1. Two channels of 480 frames
    // at 12 bits give 1920 data bytes.
    const auto bytesPerSample = (bits + 7) / 8;
    const auto dataBytes = numFrames * channels * bytesPerSample;
    juce::MemoryBlock samples ((size_t) dataBytes, false);
    std::memset (samples.getData(), 0x40, samples.getSize()); // a level of its own, not silence

    juce::MemoryOutputStream out;
    if (file.hasFileExtension ("aiff;aif"))
    {
        out.write ("FORM", 4);
        // Big-endian FORM size: 4 for the AIFF tag, 8 + 18 for COMM, 8 for the SSND header and 8
        // for its offset and block size, then the samples.
        out.writeIntBigEndian (4 + 8 + 18 + 8 + 8 + dataBytes);
        out.write ("AIFFCOMM", 8);
        out.writeIntBigEndian (18);
        out.writeShortBigEndian ((short) channels);
        out.writeIntBigEndian (numFrames);
        out.writeShortBigEndian ((short) bits);
        writeExtendedRate (out, rate);
        out.write ("SSND", 4);
        out.writeIntBigEndian (8 + dataBytes);
        out.writeIntBigEndian (0); // offset
        out.writeIntBigEndian (0); // block size
    }
    else
    {
        out.write ("RIFF", 4);
        // Little-endian RIFF size: 4 for WAVE, 8 + 16 for fmt and 8 for the data header, then the
        // samples. Format tag 3 marks IEEE floats and 1 integer PCM; floatingPoint affects only
        // this branch.
        out.writeInt (4 + 8 + 16 + 8 + dataBytes);
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        out.writeShort ((short) (floatingPoint ? 3 : 1));
        out.writeShort ((short) channels);
        out.writeInt (rate);
        out.writeInt (rate * channels * bytesPerSample);
        out.writeShort ((short) (channels * bytesPerSample));
        out.writeShort ((short) bits);
        out.write ("data", 4);
        out.writeInt (dataBytes);
    }
    out.write (samples.getData(), samples.getSize());

    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
}

void truncate (const juce::File& file, juce::int64 keptBytes)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // keptBytes must be strictly below the file's size, so the file always loses at least one
    // byte.
    ASSERT_LT (keptBytes, (juce::int64) bytes.getSize());
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), (size_t) keptBytes));
}

void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text));
}
} // namespace test
