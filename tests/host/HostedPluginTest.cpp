// Ferrawn as a host sees it: the built VST3 and LV2 bundles, loaded through
// JUCE's hosting classes, must show the full parameter set, respond to the
// gain controls by the amount they promise, and restore a saved state.

#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace HostTest;

namespace
{
constexpr int expectedParameterCount = 140;

// -20 dBFS peak, 1 kHz: quiet enough that +6 dB stays far below clipping and
// below the master compressor's default threshold.
constexpr double testFrequency = 1000.0;
const float testAmplitude = juce::Decibels::decibelsToGain (-20.0f);

// About half a second of audio; the level is read over the last 200 cycles
// (9600 samples), long after the 20 ms gain ramps have settled.
constexpr int renderBlocks = 48;
constexpr int measuredSamples = 9600;

// The gain controls run linearly from -12 dB to +12 dB.
float gainToNormalised (float decibels)
{
    return (decibels + 12.0f) / 24.0f;
}

std::string formatName (const ::testing::TestParamInfo<PluginFormat>& info)
{
    return toString (info.param).toStdString();
}

class HostedPluginTest : public ::testing::TestWithParam<PluginFormat>
{
protected:
    void SetUp() override
    {
        host = std::make_unique<PluginHost> (GetParam());
        ASSERT_TRUE (host->getLoadError().isEmpty()) << host->getLoadError();
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = host->createPreparedInstance (error);
        EXPECT_NE (instance, nullptr) << toString (GetParam()) << ": " << error;
        return instance;
    }

    juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& instance, const juce::String& id)
    {
        auto* found = findParameter (instance, GetParam(), id);
        EXPECT_NE (found, nullptr) << "no parameter with id " << id << "; the host shows "
                                   << describeParameterIds (instance, 5) << ", ...";
        return found;
    }

    std::unique_ptr<PluginHost> host;
};

//==============================================================================
struct ParameterFacts
{
    const char* id;
    const char* name;
    float defaultNormalised;
};

// Gains default to 0 dB, the middle of their range; the master section starts
// un-bypassed with its compressor switch on.
const std::vector<ParameterFacts> knownParameters {
    { "inputGain", "Input Gain", 0.5f },
    { "outputGain", "Output Gain", 0.5f },
    { "masterBypass", "Master Bypass", 0.0f },
    { "compBypass", "MasterCOMP Bypass", 1.0f },
};

TEST_P (HostedPluginTest, ShowsFerrawnsParametersWithTheirDefaults)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getTotalNumInputChannels(), numChannels);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), numChannels);

    int ownParameters = 0;
    for (auto* p : instance->getParameters())
        if (! isWrapperBypassParameter (*p, GetParam()))
            ++ownParameters;

    EXPECT_EQ (ownParameters, expectedParameterCount);

    for (const auto& facts : knownParameters)
    {
        SCOPED_TRACE (facts.id);
        auto* p = parameter (*instance, facts.id);
        if (p == nullptr)
            continue;

        EXPECT_EQ (p->getName (100), juce::String (facts.name));
        EXPECT_NEAR (p->getDefaultValue(), facts.defaultNormalised, 1.0e-4f);
        EXPECT_NEAR (p->getValue(), facts.defaultNormalised, 1.0e-4f);
    }
}

//==============================================================================
struct GainStep
{
    const char* id;
    float decibels;
};

void PrintTo (const GainStep& step, std::ostream* stream)
{
    *stream << step.id << " " << step.decibels << " dB";
}

class HostedGainTest : public ::testing::TestWithParam<std::tuple<PluginFormat, GainStep>>
{
};

// The steady level of a fresh instance with the given gain control moved
// (or, with no id, at defaults) for the test sine.
double steadyLevel (PluginHost& host, const char* id, float decibels)
{
    juce::String error;
    auto instance = host.createPreparedInstance (error);
    if (instance == nullptr)
    {
        ADD_FAILURE() << error;
        return 0.0;
    }

    if (id != nullptr)
    {
        auto* p = findParameter (*instance, host.getFormat(), id);
        if (p == nullptr)
        {
            ADD_FAILURE() << "no parameter with id " << id << "; the host shows "
                          << describeParameterIds (*instance, 5) << ", ...";
            return 0.0;
        }

        p->setValue (gainToNormalised (decibels));
    }

    SineSource sine (testFrequency, testAmplitude);
    const auto output = process (*instance, sine, renderBlocks);
    return tailRms (output, measuredSamples);
}

TEST_P (HostedGainTest, GainControlMovesTheSteadyLevelByItsDecibels)
{
    const auto [format, step] = GetParam();
    PluginHost host (format);
    ASSERT_TRUE (host.getLoadError().isEmpty()) << host.getLoadError();

    const auto reference = steadyLevel (host, nullptr, 0.0f);
    const auto moved = steadyLevel (host, step.id, step.decibels);

    // The comparison means nothing against silence or a broken output.
    ASSERT_TRUE (std::isfinite (reference) && std::isfinite (moved));
    ASSERT_GT (reference, juce::Decibels::decibelsToGain (-60.0));
    ASSERT_GT (moved, 0.0);

    const auto changeDb = 20.0 * std::log10 (moved / reference);
    EXPECT_NEAR (changeDb, (double) step.decibels, 0.3);
}

const GainStep gainSteps[] {
    { "inputGain", 6.0f },
    { "outputGain", -6.0f },
};

std::string gainStepName (const ::testing::TestParamInfo<HostedGainTest::ParamType>& info)
{
    const auto& step = std::get<1> (info.param);
    return toString (std::get<0> (info.param)).toStdString() + "_" + step.id
           + (step.decibels < 0.0f ? "_minus" : "_plus")
           + std::to_string ((int) std::abs (step.decibels)) + "dB";
}

//==============================================================================
struct StoredValue
{
    const char* id;
    float normalised;
};

// Values away from every default: both gains, both switches, and a skewed
// frequency control whose steps do not fall on round normalised values.
const std::vector<StoredValue> storedValues {
    { "inputGain", 0.75f },
    { "outputGain", 0.25f },
    { "masterBypass", 1.0f },
    { "compBypass", 0.0f },
    { "lowpassFrequency", 0.5f },
};

TEST_P (HostedPluginTest, StateRestoresEveryChangedParameterInAFreshInstance)
{
    auto original = createInstance();
    ASSERT_NE (original, nullptr);

    for (const auto& stored : storedValues)
        if (auto* p = parameter (*original, stored.id))
            p->setValue (stored.normalised);

    // Host-side changes reach the plug-in with the next block.
    runOneSilentBlock (*original);

    std::vector<float> savedValues;
    for (const auto& stored : storedValues)
    {
        SCOPED_TRACE (stored.id);
        auto* p = parameter (*original, stored.id);
        ASSERT_NE (p, nullptr);
        EXPECT_NEAR (p->getValue(), stored.normalised, 0.01f);
        savedValues.push_back (p->getValue());
    }

    juce::MemoryBlock state;
    original->getStateInformation (state);
    ASSERT_GT (state.getSize(), (size_t) 0);

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);

    // A fresh instance starts at the defaults, so a match below is the state's doing.
    for (size_t i = 0; i < storedValues.size(); ++i)
    {
        auto* p = parameter (*restored, storedValues[i].id);
        ASSERT_NE (p, nullptr);
        ASSERT_GT (std::abs (p->getValue() - savedValues[i]), 0.1f) << storedValues[i].id;
    }

    restored->setStateInformation (state.getData(), (int) state.getSize());
    // An LV2 plug-in reports restored values to its host during the next block.
    runOneSilentBlock (*restored);

    for (size_t i = 0; i < storedValues.size(); ++i)
    {
        SCOPED_TRACE (storedValues[i].id);
        auto* p = parameter (*restored, storedValues[i].id);
        ASSERT_NE (p, nullptr);
        EXPECT_NEAR (p->getValue(), savedValues[i], 1.0e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPluginTest,
                          ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          formatName);

INSTANTIATE_TEST_SUITE_P (Formats, HostedGainTest,
                          ::testing::Combine (::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                                              ::testing::ValuesIn (gainSteps)),
                          gainStepName);
} // namespace
