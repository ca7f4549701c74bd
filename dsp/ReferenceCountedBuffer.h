#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Processor
{
/** One decoded texture sample on its way from the sample loader to the
    sample player, shared by reference count.

    The loader fills it completely on the message thread before handing it
    over; from then on only the player's audio thread touches position and
    only the player's release timer, on the message thread, lets the last
    reference go, so the audio thread never frees sample memory.
*/
class ReferenceCountedBuffer : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ReferenceCountedBuffer>;

    /** An all-zero sample of the given shape, to be filled by the caller.
        [message thread; allocates] */
    ReferenceCountedBuffer (int numChannels, int numSamples, double fileSampleRate);

    /** True when there is something to play: at least one channel, one
        sample and a usable rate. [any thread; no allocation] */
    bool isPlayable() const noexcept;

    /** Playback position in samples of the file; advanced by the player. */
    double position = 0.0;

    /** The decoded sample: channels by length in samples. */
    juce::AudioBuffer<float> audio;

    /** The file's own sample rate in Hz. */
    double sampleRate = 44100.0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReferenceCountedBuffer)
};
} // namespace Processor
