// What LV2 hosts do differently: they send the transport position only when
// it changes, or no musical position at all (Ardour), and they offer a choice parameter's entries at the values the
// bundle's description lists.

#include "../ReportingPlayHead.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace HostTest;

namespace
{
class HostedLv2 : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (host.getLoadError().isEmpty()) << host.getLoadError(); }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = host.createPreparedInstance (error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** Sets normalised values the way a host's generic controls do; they arrive with the next block. */
    static void set (juce::AudioPluginInstance& instance, std::initializer_list<std::pair<const char*, float>> values)
    {
        for (auto [id, normalised] : values)
        {
            auto* parameter = findParameter (instance, PluginFormat::lv2, id);
            ASSERT_NE (parameter, nullptr) << id;
            parameter->setValue (normalised);
        }

        runOneSilentBlock (instance);
    }

    PluginHost host { PluginFormat::lv2 };
};

/** The plain value the plug-in holds for a parameter, read from its own state. */
float storedValue (juce::AudioPluginInstance& instance, const juce::String& id)
{
    const auto state = lv2PluginState (instance);
    const auto parameter = state.getChildWithProperty ("id", id);
    return parameter.isValid() ? (float) parameter.getProperty ("value", -1.0f) : -1.0f;
}

/** The level's swing in dB over windows of 1024 samples of the first channel, after 0.1 s. */
double levelSwingDecibels (const juce::AudioBuffer<float>& buffer)
{
    auto lowest = 1.0e9f, highest = 0.0f;
    for (int start = 4800; start + 1024 <= buffer.getNumSamples(); start += 1024)
    {
        const auto level = buffer.getRMSLevel (0, start, 1024);
        lowest = std::min (lowest, level);
        highest = std::max (highest, level);
    }
    return juce::Decibels::gainToDecibels (highest / lowest);
}
} // namespace

//==============================================================================
TEST_F (HostedLv2, ThePumperKeepsTimeWhenTheHostSendsItsPositionOnlyWhenItChangesOrNotAtAll)
{
    // The pumper alone, fully wet, synced to quarter notes, for two seconds at 120 BPM.
    const auto render = [this] (test::Reporting reporting)
    {
        auto instance = createInstance();
        if (instance == nullptr)
            return juce::AudioBuffer<float>();

        set (*instance, { { "eqBypass", 0.0f }, { "compBypass", 0.0f }, { "stereoBypass", 0.0f },
                          { "pumperMix", 1.0f }, { "pumperSync", 1.0f }, { "pumperRateSync", 0.0f } });

        test::ReportingPlayHead playHead (reporting, 120.0, sampleRate);
        instance->setPlayHead (&playHead);
        SineSource source (1000.0, 0.25f);
        auto output = process (*instance, source, (int) (2.0 * sampleRate) / blockSize, [&] { playHead.advance (blockSize); });
        instance->setPlayHead (nullptr);
        return output;
    };

    const auto reference = render (test::Reporting::everyBlock);
    ASSERT_GT (reference.getNumSamples(), 0);
    ASSERT_GT (levelSwingDecibels (reference), 10.0);

    // Without a position the host sends Ardour's message: frame, speed, bar, beat unit,
    // beats per bar and tempo, but no beat.
    for (const auto& [name, reporting] : { std::pair { "position repeated", test::Reporting::repeated },
                                           std::pair { "position on changes only", test::Reporting::onChangesOnly },
                                           std::pair { "tempo, bar and time without a position", test::Reporting::withoutPosition } })
    {
        SCOPED_TRACE (name);
        const auto output = render (reporting);
        ASSERT_EQ (output.getNumSamples(), reference.getNumSamples());

        auto difference = 0.0f;
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                difference = std::max (difference, std::abs (output.getSample (channel, i) - reference.getSample (channel, i)));
        EXPECT_LT (difference, 1.0e-4f);
    }
}

TEST_F (HostedLv2, EveryListedEntryOfAChoiceSelectsThatChoice)
{
    struct Case { const char* id; std::vector<juce::String> choices; };
    const Case cases[] {
        { "pumperRateSync", { "1/4", "1/2", "BAR", "2 BARS" } },
        { "waveShaperMode", { "Tape", "Xformer", "Tube", "Dist" } },
        { "waveShaper1", { "FEXP2", "EXP2", "SQS", "CUBE", "HCLIP", "HWR", "FWR", "SQR", "ASQRT" } },
        { "waveShaper2", { "tanh", "atan", "sig", "fexp" } },
        { "pumperStyle", { "Sin", "Tri" } },
    };

    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    for (const auto& c : cases)
    {
        auto* parameter = findParameter (*instance, PluginFormat::lv2, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_EQ (parameter->getNumSteps(), (int) c.choices.size()) << c.id << ": one listed entry per choice";

        for (size_t index = 0; index < c.choices.size(); ++index)
        {
            SCOPED_TRACE (juce::String (c.id) + " = " + c.choices[index]);

            // As a host's menu does: the listed entry with this label, at its listed value.
            parameter->setValue (parameter->getValueForText (c.choices[index]));
            runOneSilentBlock (*instance);

            EXPECT_EQ (storedValue (*instance, c.id), (float) index);
            EXPECT_EQ (parameter->getCurrentValueAsText(), c.choices[index]);
        }
    }
}
