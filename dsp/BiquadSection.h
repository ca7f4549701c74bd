#pragma once

#include <juce_dsp/juce_dsp.h>

/** A second-order filter section in transposed direct form II, with the same
    arithmetic as juce::dsp::IIR::Filter (so it gives the same samples) but
    inline, for loops that run it once per sample among other work.

    Threading: setCoefficients and reset anywhere the owner allows; process
    on the audio thread. Nothing allocates or locks.
*/
template <typename SampleType>
class BiquadSection
{
public:
    /** Takes {b0, b1, b2, a0, a1, a2} and divides them by a0 as JUCE does (times 1 / a0). */
    void setCoefficients (const std::array<SampleType, 6>& values) noexcept
    {
        const auto a0 = values[3];
        const auto a0Inverse = a0 != SampleType() ? static_cast<SampleType> (1) / a0 : SampleType();
        c0 = values[0] * a0Inverse;
        c1 = values[1] * a0Inverse;
        c2 = values[2] * a0Inverse;
        c3 = values[4] * a0Inverse;
        c4 = values[5] * a0Inverse;
    }

    SampleType processSample (SampleType x) noexcept
    {
        const auto y = (c0 * x) + state0;
        state0 = (c1 * x) - (c3 * y) + state1;
        state1 = (c2 * x) - (c4 * y);
        return y;
    }

    void reset() noexcept { state0 = state1 = SampleType(); }

    /** Flushes states too small to matter, as JUCE's filters do after each block. */
    void snapToZero() noexcept
    {
        juce::dsp::util::snapToZero (state0);
        juce::dsp::util::snapToZero (state1);
    }

private:
    SampleType c0 = 1, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    SampleType state0 = 0, state1 = 0;
};
