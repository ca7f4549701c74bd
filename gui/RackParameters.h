#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** How a rack reads and writes parameters that no control of its own is
    bound to.

    Threading: message thread.
*/
class RackParameters
{
public:
    /** Writes as one complete gesture, so the host can attribute the change:
        begins a gesture, sets the normalised value (limited to 0 to 1) and
        ends the gesture. An unknown id writes nothing. [message thread] */
    static void writeAsGesture (juce::AudioProcessorValueTreeState& apvts, const juce::String& id, float normalised);

    /** The parameter's normalised value, 0 for a missing parameter. [any thread; no allocation] */
    static float normalisedValue (const juce::RangedAudioParameter* parameter) noexcept;
};
} // namespace Gui
