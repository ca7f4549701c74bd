// An LV2 host learns a parameter's value only when the plug-in reports it:
// the processor tells it every value once it is prepared (and after each
// restore: HostStateTest), and tells other hosts nothing they would take for
// an edit.

#include "ParameterReportLog.h"
#include "ScopedWrapperType.h"
#include "TestSignals.h"
#include "presets/ScopedPresetHome.h"

#include "presets/PresetManager.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<VentriskAudioProcessor> processorMadeBy (juce::AudioProcessor::WrapperType wrapper)
{
    const test::ScopedWrapperType madeBy (wrapper);
    return std::make_unique<VentriskAudioProcessor>();
}
} // namespace

TEST (HostValueReport, OnlyAnLv2HostIsToldEveryValueWhenThePlugInIsPrepared)
{
    struct Case
    {
        const char* name;
        juce::AudioProcessor::WrapperType wrapper;
        bool toldEveryValue;
    };

    const Case cases[] {
        { "LV2", juce::AudioProcessor::wrapperType_LV2, true },
        // The VST3 wrapper would pass each report on as an edit.
        { "VST3", juce::AudioProcessor::wrapperType_VST3, false },
        { "Standalone", juce::AudioProcessor::wrapperType_Standalone, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = processorMadeBy (c.wrapper);
        test::ParameterReportLog host (*processor);

        processor->prepareToPlay (test::sampleRate, test::blockSize);

        if (c.toldEveryValue)
            EXPECT_EQ (host.unreportedValues(), "");
        else
            EXPECT_EQ (host.parametersReported(), 0);

        EXPECT_EQ (host.gestures(), 0) << "a report is no automation to record";
        EXPECT_EQ (host.stateChanges(), 0) << "a report is nothing new to save";
    }
}

TEST (HostValueReport, TellingAnLv2HostTheValuesIsNoEditOfThePreset)
{
    test::ScopedPresetHome home;
    auto processor = processorMadeBy (juce::AudioProcessor::wrapperType_LV2);
    test::ParameterReportLog host (*processor);

    processor->prepareToPlay (test::sampleRate, test::blockSize);
    ASSERT_EQ (host.unreportedValues(), "");

    test::pumpMessagesBriefly();
    EXPECT_FALSE (processor->presetManager->isModified());
    EXPECT_FALSE (processor->apvts.state.hasProperty (Service::PresetManager::modifiedProperty));
}
