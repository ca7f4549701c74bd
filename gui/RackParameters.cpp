/*
 * Static helpers for parameters no rack control is bound to: writing wraps a single
 * setValueNotifyingHost in its own begin/end gesture, and reading turns a null parameter into 0.
 */
#include "RackParameters.h"

namespace Gui
{
void RackParameters::writeAsGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& id,
                                     float normalised)
{
    auto* parameter = apvts.getParameter (id);
    if (parameter == nullptr)
        return;

    // Begin and end bracket the one write, so the host records it as one complete change.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    parameter->endChangeGesture();
}

float RackParameters::normalisedValue (const juce::RangedAudioParameter* parameter) noexcept
{
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}
} // namespace Gui
