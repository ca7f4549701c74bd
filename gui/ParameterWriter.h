#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** How a rack writes a parameter that no control of its own is bound to:
    as one complete gesture, so the host can attribute the change.

    Threading: message thread.
*/
class ParameterWriter
{
public:
    /** Begins a gesture, sets the normalised value (limited to 0 to 1) and
        ends the gesture; an unknown id writes nothing. [message thread] */
    static void writeAsGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& id, float normalised);
};
} // namespace Gui
