#pragma once

#include <juce_core/juce_core.h>

/** Sample-and-hold that lowers one channel's sample rate: each input sample
    that starts a new period of the reduced rate is taken and held until the
    next period starts.

    The reduced-rate clock runs on without a gap: the count of host samples
    wraps every second, and a second holds a whole number of reduced periods,
    so the wrap lands on a period boundary and no sample ever passes unheld.

    Threading: [audio thread]; a plain value, no allocation.
*/
struct SampleReducer
{
    /** Sets the stream's rate and restarts the hold. [audio or message thread] */
    void prepare (double sampleRate) noexcept;

    /** Sets the reduced rate; a new rate restarts the hold. [audio thread] */
    void setTargetRate (double newTargetRate) noexcept;

    /** Starts a new reduced period with the next sample. [audio thread] */
    void restart() noexcept;

    /** The held value for this sample. [audio thread] */
    inline float process (float sample) noexcept;

    double hostRate = 48000.0;
    double targetRate = 48000.0;
    juce::uint32 counter = 0;
    juce::int64 lastIndex = -1;
    float heldSample = 0.0f;

    /** With whole rates the clock runs in integers: phase = counter x target
        mod host, and a sample starts a reduced period exactly when the phase
        lies below the target rate: the same boundaries as
        floor (counter x target / host) gives. */
    bool wholeRates = false;
    juce::int64 phase = 0, phaseStep = 0, wholeHostRate = 1, wholeTargetRate = 1;

private:
    void updateClock() noexcept;
    float processByDivision (float sample) noexcept;
};

inline float SampleReducer::process (float sample) noexcept
{
    if (targetRate == hostRate)
        return sample;

    if (! wholeRates)
        return processByDivision (sample);

    if (phase < wholeTargetRate)
        heldSample = sample;

    phase += phaseStep;
    if (phase >= wholeHostRate)
        phase -= wholeHostRate;

    return heldSample;
}
