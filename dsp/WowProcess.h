#pragma once

#include "dsp/OHProcess.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The slow "wow" of a tape machine: the delay swings with a cosine at the
    wow rate, jittered once per block by the drift amount, and wanders with a
    random drift. Per channel it gives A (1 + cos (phase) + drift) in
    milliseconds, with A = depth x 1000000 / fs, that is 1000 x depth samples
    at any sample rate. The channels share the phase and the depth, so A and
    the cosine are worked out once per sample for both; each channel has its
    own drift.

    Threading: prepare where the owner prepares (audio stopped; allocates);
    prepareBlock and process on the audio thread (no allocation, no lock).
*/
class WowProcess
{
public:
    /** Seeds the rate jitter randomly. [message thread; no allocation] */
    WowProcess();

    /** Restarts the rate jitter and the drift noise from a given seed, so the
        same seed gives the same wow (tests, repeatable renders).
        [audio stopped; no allocation] */
    void setSeed (juce::int64 seed) noexcept;

    /** Restarts the phase and the drift, sets the depth to the floor of
        0.001 with a 0.05 s ramp. [audio side, audio stopped; allocates] */
    void prepare (float sampleRate, int maximumBlockSize);

    /** Takes this block's settings (each 0 to 1): depth target, rate with one
        fresh jitter draw, and the drift's noise and variance; then advances
        the shared phase and depth over the block (the phase is brought back
        below 2 pi afterwards). [audio thread; no allocation] */
    void prepareBlock (float wowDepth, float wowRate, float wowDrift, float wowVariance, int numSamples) noexcept;

    /** Writes the channel's wow delay in milliseconds for each sample of the
        block prepared last. [audio thread; no allocation] */
    void process (int channel, float* delayMs, int numSamples) noexcept;

    /** The wow frequency in Hz for a rate, a drift amount and a jitter draw r (0 to 1). [any thread] */
    static float frequency (float wowRate, float wowDrift, float r) noexcept;

private:
    float sampleRate = 44100.0f;
    float phaseIncrement = 0.0f;
    float amplitudeScale = 0.0f;
    float phase = 0.0f;
    float nextDepth() noexcept;

    /** The depth ramps in from its floor multiplicatively after prepare; a
        later change glides linearly, so that a large change does not sweep
        the delay (and the pitch) fastest at its start. */
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> depthRampIn;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> depth;
    bool rampingIn = true;
    OHProcess drift;
    juce::Random driftRandom;

    /** This block's A and cos (phase), shared by the channels, and one channel's drift. */
    juce::HeapBlock<float> amplitudes, cosines, driftValues;
    int capacity = 0, blockLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WowProcess)
};
