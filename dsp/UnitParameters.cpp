/*
 * Finds a parameter by id in the tree, once and on the message thread; a missing id asserts in
 * debug builds instead of failing.
 */
#include "dsp/UnitParameters.h"

const std::atomic<float>& UnitParameters::value (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    if (const auto* raw = parameters.getRawParameterValue (id))
        return *raw;

    jassertfalse;
    // Every missing id shares this one static zero, so the returned reference outlives the lookup
    // like a real parameter's value.
    static const std::atomic<float> missing { 0.0f };
    return missing;
}

juce::AudioParameterFloat* UnitParameters::floatParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (id));
    jassert (parameter != nullptr);
    return parameter;
}
