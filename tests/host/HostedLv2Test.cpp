// What LV2 hosts do differently: they send the transport position only when
// it changes, or no musical position at all (Ardour), they offer a choice parameter's entries at the values the
// bundle's description lists, and their own controls learn a value only when
// the plug-in sends it on its output port (JUCE's LV2 host passes each one on
// to its listeners).
//
// (A VST3 host reads the values itself; that the processor sends it nothing
// more is checked on the processor, HostValueReportTest: JUCE's VST3 host
// hands what a plug-in sends from its audio thread to the plug-in's own
// controller, where no listener of the host sees it.)

#include "../LevelEnvelope.h"
#include "../ParameterReportLog.h"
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

    /** A 1 kHz sine through the pumper alone, fully wet and synced to the given
        division (normalised: 0 is "1/4", 1 is "2 BARS"), with the host's
        transport at 120 BPM reported as given and, for a loopLength above 0,
        looping every loopLength samples. Empty when no instance could be made. */
    juce::AudioBuffer<float> renderPumper (test::Reporting reporting, float division, int numSamples, int loopLength = 0)
    {
        auto instance = createInstance();
        if (instance == nullptr)
            return {};

        set (*instance, { { "eqBypass", 0.0f }, { "compBypass", 0.0f }, { "stereoBypass", 0.0f },
                          { "pumperMix", 1.0f }, { "pumperSync", 1.0f }, { "pumperRateSync", division } });

        test::ReportingPlayHead playHead (reporting, 120.0, sampleRate);
        if (loopLength > 0)
            playHead.loopFromHere (loopLength);

        SineSource source (1000.0, 0.25f);
        juce::AudioBuffer<float> output (numChannels, numSamples);
        source.fill (output);
        test::play (*instance, playHead, output, blockSize);
        return output;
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

/** Ferrawn's own id of a parameter the LV2 host shows as "des:<plug-in URI>:<id>". */
juce::String ferrawnId (juce::AudioProcessorParameter& parameter)
{
    const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
    return hosted != nullptr ? hosted->getParameterID().fromLastOccurrenceOf (":", false, false) : juce::String();
}

/** The normalised value the host's control shows for a plain value the plug-in holds. */
float hostValueOf (juce::AudioProcessorParameter& parameter, float plainValue)
{
    // A choice's entries are listed at their indices.
    const auto choices = parameter.getAllValueStrings();
    return choices.isEmpty() ? parameter.getValueForText (juce::String (plainValue, 6))
                             : parameter.getValueForText (choices[juce::roundToInt (plainValue)]);
}

/** Ferrawn's parameters the host was not told of, or told another value
    than the plug-in's own state holds; empty when it heard every value. */
juce::String unreportedValues (juce::AudioPluginInstance& instance, const test::ParameterReportLog& log)
{
    const auto state = lv2PluginState (instance);
    if (! state.isValid())
        return "the plug-in's state cannot be read";

    juce::StringArray faults;

    for (auto* parameter : instance.getParameters())
    {
        if (isWrapperBypassParameter (*parameter, PluginFormat::lv2))
            continue;

        const auto id = ferrawnId (*parameter);
        const auto stored = state.getChildWithProperty ("id", id);
        const auto reported = log.lastValue (parameter->getParameterIndex());

        if (! stored.isValid())
            faults.add (id + ": not in the plug-in's state");
        else if (! reported.has_value())
            faults.add (id + ": not reported");
        else if (const auto held = hostValueOf (*parameter, (float) stored["value"]); std::abs (*reported - held) > 1.0e-5f)
            faults.add (id + ": reported " + juce::String (*reported) + ", holds " + juce::String (held));
    }

    return faults.joinIntoString ("; ");
}

void runSilentBlocks (juce::AudioPluginInstance& instance, int count)
{
    for (int i = 0; i < count; ++i)
        runOneSilentBlock (instance);
}
} // namespace

//==============================================================================
TEST_F (HostedLv2, ThePumperKeepsTimeWhenTheHostSendsItsPositionOnlyWhenItChangesOrNotAtAll)
{
    // The pumper alone, fully wet, synced to quarter notes, for two seconds at 120 BPM.
    const auto render = [this] (test::Reporting reporting) { return renderPumper (reporting, 0.0f, 2 * (int) sampleRate); };

    const auto reference = render (test::Reporting::everyBlock);
    ASSERT_GT (reference.getNumSamples(), 0);
    ASSERT_GT (test::levelSwingDecibels (reference), 10.0f);

    // Without a position the host sends Ardour's message: frame, speed, bar, beat unit,
    // beats per bar and tempo, but no beat.
    for (const auto& [name, reporting] : { std::pair { "position on changes only", test::Reporting::onChangesOnly },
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

TEST_F (HostedLv2, ThePumperStartsItsCycleAgainAtEachWrapOfALoop)
{
    // A one-bar loop at 120 BPM played twice, the pumper fully wet and synced to
    // two bars: at the wrap the host sends the loop's start again, the position
    // it sent first, and the pump must start its cycle there again.
    constexpr int loopLength = 96000;
    const auto render = [this] (test::Reporting reporting) { return renderPumper (reporting, 1.0f, 2 * loopLength, loopLength); };

    // From 0.1 s on, once the depth has ramped in.
    constexpr int settled = 4800;
    const auto reference = test::levelEnvelope (render (test::Reporting::everyBlock), 0, settled, 2 * loopLength - settled);
    ASSERT_GT (test::swingDecibels (reference), 10.0f);

    const auto sentOnChanges = test::levelEnvelope (render (test::Reporting::onChangesOnly), 0, settled, 2 * loopLength - settled);
    ASSERT_EQ (sentOnChanges.size(), reference.size());
    EXPECT_LT (test::largestDifferenceDecibels (sentOnChanges, reference), 0.01f);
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

//==============================================================================
TEST_F (HostedLv2, AFreshInstanceTellsTheHostEveryValue)
{
    // JUCE's host prepares an LV2 by building it anew and restoring the state
    // it had, and the restore tells the host every value by itself. So the
    // instance runs first as the host made it, for the rate and block size it
    // asked for: there only what the plug-in sends once created can tell the
    // host anything. (JUCE's LV2 plug-in does nothing when activated, so it
    // runs the same before its host's prepareToPlay activates it.)
    juce::String error;
    auto instance = host.createUnpreparedInstance (error);
    ASSERT_NE (instance, nullptr) << error;
    test::ParameterReportLog log (*instance);
    runSilentBlocks (*instance, 2);

    EXPECT_EQ (unreportedValues (*instance, log), "") << "as created";
    EXPECT_EQ (log.stateChanges(), 0) << "a host would take that for something new to save";

    // Prepared the way JUCE's host does it, the host hears every value again.
    log.clear();
    instance->prepareToPlay (sampleRate, blockSize);
    runSilentBlocks (*instance, 2);

    EXPECT_EQ (unreportedValues (*instance, log), "") << "once prepared";
    EXPECT_EQ (log.stateChanges(), 0);
}

TEST_F (HostedLv2, ARestoreTellsTheHostEveryValueTheUnchangedOnesIncluded)
{
    juce::MemoryBlock saved;
    {
        auto source = createInstance();
        ASSERT_NE (source, nullptr);
        set (*source, { { "inputGain", 0.75f }, { "pumperRate", 0.5f } });
        source->getStateInformation (saved);
    }

    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    runSilentBlocks (*instance, 2);

    // From here on the host hears only what the restore brings.
    test::ParameterReportLog log (*instance);
    instance->setStateInformation (saved.getData(), (int) saved.getSize());
    runSilentBlocks (*instance, 2);

    auto* inputGain = findParameter (*instance, PluginFormat::lv2, "inputGain");
    ASSERT_NE (inputGain, nullptr);
    EXPECT_NEAR (inputGain->getValue(), 0.75f, 0.01f) << "the restore is in force";

    EXPECT_EQ (unreportedValues (*instance, log), "");
    EXPECT_EQ (log.stateChanges(), 0);
}
