#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A delay line read at fractional delays, by linear or third-order Lagrange
    interpolation, with the same arithmetic as juce::dsp::DelayLine (so it
    gives the same samples) but on a power-of-two ring: a read costs a mask
    instead of four remainders, and reset clears only the ring.

    Each sample of a channel is written and then read: y[n] interpolates
    x[n - d], so a delay of 0 passes the signal straight through.

    Threading: prepare where the owner prepares (allocates); the rest on the
    audio thread (no allocation, no lock).
*/
class FractionalDelayLine
{
public:
    /** Sizes the ring for delays up to longestDelay samples and clears it. [audio stopped; allocates] */
    void prepare (int numChannels, int longestDelay);

    /** Clears the ring. [audio thread; no allocation] */
    void reset() noexcept;

    /** The longest delay a read reaches; longer delays are held there. */
    int getLongestDelay() const noexcept { return longestDelay; }

    /** Delays the channel's samples in place by one delay for the whole run,
        linearly interpolated. [audio thread; no allocation] */
    void processLinear (int channel, float* samples, float delay, int numSamples) noexcept;

    /** Delays the channel's samples in place, sample i by delays[i] samples,
        by third-order Lagrange interpolation over four neighbours (from one
        sample nearer on, where there is one). [audio thread; no allocation] */
    void processLagrange (int channel, float* samples, const float* delays, int numSamples) noexcept;

private:
    /** The whole and fractional part of a delay held within the line. */
    struct Split
    {
        int whole;
        float fraction;
    };

    Split split (float delay) const noexcept;

    juce::HeapBlock<float> ring;
    juce::HeapBlock<int> writePositions;
    int numChannels = 0, ringSize = 0, mask = 0, longestDelay = 0;
};
