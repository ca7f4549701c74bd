// A project and a preset saved by this version, committed under tests/data,
// must restore every value: parameter ids and the state format may never
// change under a stored project. (The fixtures were saved by ferrawn-render
// with every parameter away from its default and the chain order 3,1,5,2,4.)

#include "TestSignals.h"
#include "presets/PresetManager.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
juce::File dataFile (const char* name)
{
    return juce::File (FERRAWN_TEST_DATA_DIR).getChildFile (name);
}

/** id and value in the parameter's own units, for every parameter the fixtures hold. */
std::vector<std::pair<juce::String, double>> storedValues()
{
    juce::StringArray lines;
    dataFile ("state-v1-values.txt").readLines (lines);

    std::vector<std::pair<juce::String, double>> values;
    for (const auto& line : lines)
        if (line.isNotEmpty() && ! line.startsWith ("#"))
            values.emplace_back (line.upToFirstOccurrenceOf ("\t", false, false),
                                 line.fromFirstOccurrenceOf ("\t", false, false).getDoubleValue());
    return values;
}

void expectEveryStoredValue (VentriskAudioProcessor& processor)
{
    const auto values = storedValues();
    EXPECT_EQ (values.size(), 140u);

    for (const auto& [id, value] : values)
    {
        SCOPED_TRACE (id.toStdString());
        auto* raw = processor.apvts.getRawParameterValue (id);
        ASSERT_NE (raw, nullptr) << "a stored parameter id no longer exists";
        EXPECT_EQ (raw->load(), (float) value);
    }

    const auto& state = processor.apvts.state;
    EXPECT_EQ (state[Config::Common::processorOrder.key].toString(), juce::String ("3,1,5,2,4"));
    EXPECT_EQ (state[Config::SamplePlayer::currentFileName.key].toString(), juce::String ("texture"));
}
} // namespace

TEST (StoredState, AProjectSavedByThisVersionRestoresEveryValue)
{
    juce::MemoryBlock blob;
    ASSERT_TRUE (dataFile ("state-v1.bin").loadFileAsData (blob));

    VentriskAudioProcessor processor;
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    expectEveryStoredValue (processor);
    EXPECT_EQ (processor.apvts.state[Config::Preset::currentName.key].toString(), juce::String ("Fixture"));
}

TEST (StoredState, APresetFileSavedByThisVersionLoadsEveryValue)
{
    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;

    ASSERT_TRUE (processor.presetManager->loadPreset (dataFile ("Fixture.preset").getFullPathName()));

    expectEveryStoredValue (processor);
    EXPECT_EQ (processor.presetManager->currentPreset.name, juce::String ("Fixture"));
}
