#pragma once

#include "plugin/Config.h"

namespace Utilities
{
/** Turns the descriptor tables into the plug-in's host parameters. */
class ParameterHelper
{
public:
    ParameterHelper() = delete;

    /** All 140 parameters in host index order. [message thread; allocates] */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    static std::unique_ptr<juce::AudioParameterFloat>  descriptorToParameter (const Config::SliderDescriptor<float>&);
    static std::unique_ptr<juce::AudioParameterBool>   descriptorToParameter (const Config::BooleanDescriptor&);
    static std::unique_ptr<juce::AudioParameterChoice> descriptorToParameter (const Config::ComboBoxDescriptor&);

    /** The parameter tree's atomic value of a parameter, or null (asserting)
        for an id the layout lacks. [message thread] */
    static std::atomic<float>* rawValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

    /** Removes the stored parameters whose value is not a finite number from a
        state or preset tree, so that such a parameter keeps a usable value
        instead of carrying NaN into the audio thread. [any thread; no audio thread] */
    static void removeNonFiniteValues (juce::ValueTree& state);

    /** Value texts shown by hosts and by the editor's pop-ups. */
    static juce::String floatValueToText (float value, int maximumLength);
    static float textToFloatValue (const juce::String& text);
    static juce::String boolValueToText (bool value, int maximumLength);
    static bool textToBoolValue (const juce::String& text);
    static juce::String choiceValueToText (const juce::StringArray& choices, int index);
    static int textToChoiceValue (const juce::StringArray& choices, const juce::String& text);
};
} // namespace Utilities
