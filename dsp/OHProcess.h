#pragma once

#include "dsp/BiquadSection.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <utility>

/** The random drift of a tape transport's speed: an Ornstein-Uhlenbeck
    process (Gaussian noise pulled back towards a mean), smoothed by a 10 Hz
    low-pass. One noise sequence per block drives both channels; each channel
    has its own process value and filter. The low-pass runs in double
    precision: at 10 Hz its poles sit so close to 1 that single-precision
    rounding adds noise and an offset of a few percent to the drift.

    Threading: prepare where the owner prepares (audio stopped; allocates),
    prepareBlock and process on the audio thread (no allocation, no lock).
*/
class OHProcess
{
public:
    /** Seeds the noise generator randomly. [message thread; no allocation] */
    OHProcess();

    /** Restarts the noise from a given seed, so the same seed gives the same
        drift (tests, repeatable renders). [audio stopped; no allocation] */
    void setSeed (juce::int64 seed) noexcept;

    /** Designs the low-pass, sizes the noise buffer for the largest block and
        restarts the process at {1, 0}. [audio side, audio stopped; allocates] */
    void prepare (float sampleRate, int maximumBlockSize);

    /** Draws numSamples of scaled Gaussian noise and sets the process's
        amount, mean and pull from the variance (0 to 1).
        [audio thread; no allocation] */
    void prepareBlock (float variance, int numSamples) noexcept;

    /** Advances the channel's process over the block's noise and writes its
        smoothed value, sample by sample, into drift. [audio thread; no allocation] */
    void process (int channel, float* drift, int numSamples) noexcept;

private:
    /** Two independent values of the noise, before its gain. */
    std::pair<float, float> gaussianPair() noexcept;

    float sqrtDt = 1.0f, dt = 1.0f;
    float state[2] { 1.0f, 0.0f };
    float sigma = 0.0f, mean = 0.0f, theta = 1.0f;

    juce::Random random;
    float spare = 0.0f;
    bool hasSpare = false;
    juce::AudioBuffer<float> noise;
    BiquadSection<double> lowPass[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OHProcess)
};
