#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Finds a unit's parameters once, when the unit is built, so that the audio
    thread reads their values through a reference and never looks anything
    up by name. The values are the parameter tree's own, in each parameter's
    units, and change when the host or the editor sets the parameter: a unit
    reads each one once per block.

    Threading: lookups on the message thread while the unit is built; the
    values may be read on any thread.
*/
class UnitParameters
{
public:
    UnitParameters() = delete;

    /** The parameter's value; asserts that the layout has the id and reads 0 for one it lacks. */
    static const std::atomic<float>& value (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

    /** The float parameter with the id, or null (asserting). */
    static juce::AudioParameterFloat* floatParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);
};
