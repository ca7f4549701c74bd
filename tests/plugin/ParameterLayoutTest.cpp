/*
 * Checks the processor's published parameters: their count, the uniqueness of their ids, their
 * kinds, the host index of sample ids, their defaults against their ranges, and text conversion in
 * both directions. Each test builds its own processor and reads the parameters through
 * getParameters or the apvts.
 */
#include "TestSignals.h"

#include "plugin/ParameterHelper.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
juce::RangedAudioParameter& parameter (VentriskAudioProcessor& processor, const juce::String& id)
{
    auto* p = processor.apvts.getParameter (id);
    // Throwing here lets a misspelt id fail the one test as an uncaught exception, instead of
    // dereferencing a null pointer.
    if (p == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *p;
}
} // namespace

TEST (ParameterLayout, PublishesOneHundredFortyParametersWithUniqueIdsInTableOrder)
{
    VentriskAudioProcessor processor;
    const auto& parameters = processor.getParameters();

    // This is an assert because the position checks below index up to 139 and need all 140
    // entries.
    ASSERT_EQ (parameters.size(), 140);

    // A set drops duplicates, so its size below counts the distinct ids.
    std::set<juce::String> ids;
    int floats = 0, switches = 0, choices = 0;

    for (auto* p : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        ids.insert (ranged->getParameterID());

        // Each bool adds 0 or 1. 120 + 15 + 5 = 140, so every parameter must be exactly one of the
        // three kinds.
        floats += dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr;
        switches += dynamic_cast<juce::AudioParameterBool*> (p) != nullptr;
        choices += dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr;
    }

    EXPECT_EQ (ids.size(), 140u) << "a duplicate id breaks automation and saved states";
    EXPECT_EQ (floats, 120);
    EXPECT_EQ (switches, 15);
    EXPECT_EQ (choices, 5);

    struct Position { int index; const char* id; };
    // Pins the host index of a few ids, from the first (0) to the last (139).
    for (auto [index, id] : { Position { 0, "samplePlayerGain" }, Position { 23, "chorusRate" },
                              Position { 42, "lowpassFrequency" }, Position { 61, "pumperRate" },
                              Position { 100, "pitchDropAttack" }, Position { 139, "compBypass" } })
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        EXPECT_EQ (ranged->getParameterID(), juce::String (id)) << "host index " << index;
    }
}

TEST (ParameterLayout, DefaultsLieInsideRangesExceptTheThreeBelowTheirStart)
{
    // Three descriptors hold 0 below their range; the host then sees the range start.
    const std::map<juce::String, float> belowRange { { "pumperRate", 0.1f },
                                                     { "pumperAttackStart", 0.01f },
                                                     { "pumperReleaseStart", 0.01f } };
    VentriskAudioProcessor processor;

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto id = ranged->getParameterID();
        // getDefaultValue is normalised to 0..1, and convertFrom0to1 maps it into the parameter's
        // own range. For the three ids below, a normalised 0 maps to the range start, for example
        // 0.1 for pumperRate.
        const auto defaultValue = ranged->convertFrom0to1 (ranged->getDefaultValue());
        SCOPED_TRACE (id.toStdString());

        if (auto it = belowRange.find (id); it != belowRange.end())
        {
            EXPECT_FLOAT_EQ (ranged->getDefaultValue(), 0.0f);
            EXPECT_FLOAT_EQ (defaultValue, it->second);
            // The live value reads the range start too, not the 0 held by the descriptor.
            EXPECT_FLOAT_EQ (test::parameterValue (processor, id), it->second);
            continue;
        }

        EXPECT_GE (defaultValue, ranged->getNormalisableRange().start);
        EXPECT_LE (defaultValue, ranged->getNormalisableRange().end);

        // Random-range bounds start fully open.
        if (id.startsWith ("random"))
        {
            // Bounds whose id ends in "Low" default to 0, and all other random ids default to 1.
            EXPECT_FLOAT_EQ (defaultValue, id.endsWith ("Low") ? 0.0f : 1.0f);
        }
    }
}

TEST (ParameterLayout, ValueTextsFollowTheParameterKind)
{
    VentriskAudioProcessor processor;

    struct ToText { const char* id; float value; int maximumLength; const char* text; };
    const ToText toText[] {
        { "chorusRate", 540.0f, 1024, "540.00" },
        { "chorusRate", 540.0f, 4, "540.00" }, // never shortened for a host's length limit
        { "samplePlayerThreshold", -60.0f, 1024, "-60.00" },
        { "samplePlayerAttack", 0.2f, 1024, "0.20" },
        { "masterBypass", 1.0f, 1024, "On" },
        { "masterBypass", 0.0f, 2, "Off" },
        { "pumperRateSync", 2.0f, 1024, "BAR" },
        { "waveShaper1", 8.0f, 1024, "ASQRT" },
    };

    for (const auto& c : toText)
    {
        auto& p = parameter (processor, c.id);
        // getText takes a normalised value, so the real value is converted first. Float texts are
        // expected with two decimals whatever the length limit, switches as On or Off, and choices
        // as their names.
        EXPECT_EQ (p.getText (p.convertTo0to1 (c.value), c.maximumLength), juce::String (c.text)) << c.id << " " << c.value;
    }

    struct FromText { const char* id; const char* text; float value; };
    // Switches accept only "On" in any letter case. "1" and "true" read as off, and an unmatched
    // choice text reads as the range start.
    const FromText fromText[] {
        { "outputGain", "12.5 dB", 12.0f },  // leading number read, then kept inside the range
        { "outputGain", "-3.25", -3.25f },
        { "outputGain", "loud", 0.0f },      // no leading number reads as 0
        { "masterBypass", "On", 1.0f },
        { "masterBypass", "oN", 1.0f },
        { "masterBypass", "1", 0.0f },
        { "masterBypass", "true", 0.0f },
        { "pumperRateSync", "BAR", 2.0f },
        { "pumperRateSync", "bar", 0.0f },  // choice texts match case-sensitively
        { "pumperRateSync", "3/4", 0.0f },
    };

    for (const auto& c : fromText)
    {
        auto& p = parameter (processor, c.id);
        // getValueForText gives a normalised value, which is mapped back so that it can be
        // compared with the real value.
        EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (c.text)), c.value, 1.0e-4f) << c.id << " \"" << c.text << "\"";
    }
}

TEST (ParameterLayout, FloatTextReadsAnyLeadingNumber)
{
    // The float parser is called directly; text with no leading number gives 0.
    EXPECT_FLOAT_EQ (Utilities::ParameterHelper::textToFloatValue ("12.5 Hz"), 12.5f);
    EXPECT_FLOAT_EQ (Utilities::ParameterHelper::textToFloatValue ("Hz"), 0.0f);
}
