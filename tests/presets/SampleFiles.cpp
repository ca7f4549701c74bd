#include "presets/SampleFiles.h"

#include <gtest/gtest.h>

#include <cmath>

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
    return [=] (int, int i) { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate); };
}

void writeAudio (const juce::File& file, int channels, double rate, int numSamples, const Fill& fill, int bits)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::AudioFormat& format = file.hasFileExtension ("aiff;aif") ? static_cast<juce::AudioFormat&> (aiff) : wav;

    auto* stream = file.createOutputStream().release();
    ASSERT_NE (stream, nullptr);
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

void truncate (const juce::File& file, juce::int64 keptBytes)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    ASSERT_LT (keptBytes, (juce::int64) bytes.getSize());
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), (size_t) keptBytes));
}

void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text));
}
} // namespace test
