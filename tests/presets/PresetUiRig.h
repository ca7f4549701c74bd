#pragma once

#include "TestSignals.h"
#include "presets/ScopedPresetHome.h"

#include "plugin/Config.h"
#include "presets/ContentFolder.h"
#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "presets/UserPresets.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** A processor in a home of its own, with helpers to put presets on disk
    the way the service saves them. */
class PresetUiRig : public ::testing::Test
{
protected:
    Service::PresetManager& presets() { return *processor.presetManager; }

    /** Saves the state, with the input gain set to a value of its own, as a
        user preset; returns its file. The preset is then the current one. */
    juce::File makePreset (const juce::String& name, float inputGain)
    {
        setParameter (processor, Config::Gain::inputGain.id, inputGain);
        const auto result = presets().savePreset (name);
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        return presets().currentPreset.file;
    }

    /** Writes the state, with the input gain set to a value of its own, as a
        preset file at this path below "Presets" (a factory bank, say). */
    juce::File placePreset (const juce::String& relativePath, float inputGain)
    {
        setParameter (processor, Config::Gain::inputGain.id, inputGain);
        const auto file = Service::presetsFolder().getChildFile (relativePath);
        EXPECT_TRUE (Service::writePresetFile (processor.apvts.copyState(), file));
        Service::invalidateUserPresets();
        return file;
    }

    /** The stored preset name. */
    juce::String storedName() { return processor.apvts.state[Config::Preset::currentName.key].toString(); }

    float inputGain() { return parameterValue (processor, Config::Gain::inputGain.id); }

    /** The whole state as text, for "nothing changed" checks. */
    juce::String stateText() { return processor.apvts.copyState().createXml()->toString(); }

    /** Edits a parameter and waits until the service has marked the preset as modified. */
    void editAndWaitForMark (float gain)
    {
        setParameter (processor, Config::Gain::inputGain.id, gain);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return presets().isModified(); }));
    }

    ScopedPresetHome home;
    VentriskAudioProcessor processor;
};

/** A left-button press on a component, as the second press of a double
    click when numberOfClicks is 2. */
inline void pressOn (juce::Component& target, juce::Point<float> at = { 5.0f, 5.0f }, int numberOfClicks = 1)
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    target.mouseDown (juce::MouseEvent (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f,
                                        0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, at, now, numberOfClicks, false));
}

/** Counts every parameter change a processor reports to its host. */
class ParameterChangeCounter final : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterChangeCounter (juce::AudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~ParameterChangeCounter() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}

    std::atomic<int> changes { 0 };

private:
    juce::AudioProcessor& processor;
};
} // namespace test
