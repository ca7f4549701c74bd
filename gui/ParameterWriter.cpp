/*
 * Writes one parameter as a complete host gesture, with the normalised value clamped to 0 to 1
 * between begin and end.
 */
#include "ParameterWriter.h"

namespace Gui
{
void ParameterWriter::writeAsGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& id,
                                      float normalised)
{
    auto* parameter = apvts.getParameter (id);
    // An unknown id writes nothing.
    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    parameter->endChangeGesture();
}
} // namespace Gui
