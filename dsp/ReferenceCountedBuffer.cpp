/*
 * Builds a zero-filled sample buffer, with negative shapes clamped to empty, and counts it
 * playable only with channels, samples and a finite positive rate.
 */
#include "dsp/ReferenceCountedBuffer.h"

#include <cmath>

namespace Processor
{
ReferenceCountedBuffer::ReferenceCountedBuffer (int numChannels, int numSamples, double fileSampleRate)
    : audio (juce::jmax (0, numChannels), juce::jmax (0, numSamples)),
      sampleRate (fileSampleRate)
{
    audio.clear();
}

bool ReferenceCountedBuffer::isPlayable() const noexcept
{
    return audio.getNumChannels() > 0 && audio.getNumSamples() > 0 && sampleRate > 0.0 && std::isfinite (sampleRate);
}
} // namespace Processor
