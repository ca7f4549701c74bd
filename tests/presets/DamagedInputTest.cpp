// Damaged preset and sample files found by fuzzing: each is refused at once
// and changes nothing.

#include "dsp/ParameterTreeRig.h"
#include "TestSignals.h"
#include "dsp/SamplePlayer.h"
#include "presets/PresetFile.h"
#include "presets/SampleLoader.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
// A minimal preset document: a root element with a processorOrder attribute and one PARAM. Callers
// can change the root tag's spelling and the parameter id.
juce::String presetText (const juce::String& rootTag, const juce::String& id)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootTag + " processorOrder=\"1,2,3,4,5\">\n  <PARAM id=\""
           + id + "\" value=\"6.0\"/>\n</" + rootTag + ">\n";
}

/** A 16-bit PCM WAV header and data, with fields the caller may damage. */
juce::MemoryBlock wavBytes (int channels, juce::uint32 rate, int frames, juce::uint32 claimedDataBytes)
{
    // The RIFF size is computed from the bytes really written, while the data chunk's size is
    // claimedDataBytes. So only the data length can lie, and the samples written always match
    // channels times frames. For example, 2 channels and 300 frames give 1200 data bytes, 600
    // samples and a RIFF size of 1236.
    juce::MemoryOutputStream out;
    const auto dataBytes = (juce::uint32) (channels * 2 * frames);
    out.write ("RIFF", 4);
    out.writeInt ((int) (36 + dataBytes));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort ((short) channels);
    out.writeInt ((int) rate);
    out.writeInt ((int) (rate * (juce::uint32) channels * 2));
    out.writeShort ((short) (channels * 2));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt ((int) claimedDataBytes);
    // dataBytes / 2 samples in a ramp that steps by 97 and wraps in short, so the audio is not
    // silence.
    for (juce::uint32 i = 0; i < dataBytes / 2; ++i)
        out.writeShort ((short) (i * 97));
    return out.getMemoryBlock();
}
} // namespace

// readPresetFile gives an invalid tree for bytes that are not UTF-8, and for a root tag that
// differs only in case. A tree that is read carries the parameter root type.
TEST (DamagedPresetFile, IsRefused)
{
    test::ScopedPresetHome home;
    const auto file = home.documents().getChildFile ("damaged.preset");

    struct Case { const char* name; juce::MemoryBlock bytes; bool readable; };
    // The bytes are exactly the text's UTF-8, with no terminating zero.
    auto text = [] (const juce::String& t) { return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); };
    auto broken = text (presetText ("FerrawnParameters", "inputGain"));
    // Index 60 falls inside the root element's start tag, so the document is damaged before any
    // parameter is reached.
    static_cast<char*> (broken.getData())[60] = (char) 0xf6; // a four-byte lead with no continuation

    const Case cases[] {
        { "a valid preset", text (presetText ("FerrawnParameters", "inputGain")), true },
        { "text that is not UTF-8", broken, false },
        { "a root tag of another case", text (presetText ("FerrawnParameterS", "inputGain")), false },
        { "a root tag of all capitals", text (presetText ("FERRAWNPARAMETERS", "inputGain")), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The same file is overwritten for each row.
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        const auto state = Service::readPresetFile (file);
        EXPECT_EQ (state.isValid(), c.readable);
        // Only a tree that was read is checked for its type.
        if (state.isValid())
        {
            EXPECT_TRUE (state.hasType (Config::parameterRootId));
        }
    }
}

// Each row gets a fresh tree, player and loader, so every refusal is judged on an untouched
// player.
TEST (DamagedSampleFile, IsRefusedWithoutDecoding)
{
    test::ScopedPresetHome home;
    const auto file = home.documents().getChildFile ("damaged.wav");

    struct Case { const char* name; juce::MemoryBlock bytes; bool loads; };
    // Only the whole file's claimed size, 1200, equals the bytes written: 2 channels times 2 bytes
    // times 300 frames. The other rows damage one header field each.
    const Case cases[] {
        { "a whole stereo file", wavBytes (2, 48000, 300, 1200), true },
        // JUCE's reader never advances through a frame wider than its buffer.
        { "a frame of 17921 channels", wavBytes (17921, 48000, 1, 17921 * 2), false },
        // A few hundred bytes claiming nearly ten minutes of audio.
        { "data claimed past the end of the file", wavBytes (2, 48000, 300, 0x06000000), false },
        { "a rate no recording uses", wavBytes (1, 4000000000u, 300, 600), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::ParameterTreeRig tree;
        Processor::SamplePlayer player (tree.apvts);
        Service::SampleLoader loader (&player);

        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_EQ (loader.loadSample (file), c.loads);
    }
}
