#pragma once

#include <juce_dsp/juce_dsp.h>

/** y = c0 x + s, s = c1 x - c2 y: the first-order counterpart of
    BiquadSection, giving the samples juce::dsp::IIR::Filter gives for the
    same coefficients, inline in a per-sample loop. [audio thread; no allocation] */
template <typename SampleType>
class FirstOrderSection
{
public:
    /** Takes {b0, b1, a0, a1} and divides them by a0 as JUCE does (times 1 / a0). */
    void setCoefficients (SampleType b0, SampleType b1, SampleType a0, SampleType a1) noexcept
    {
        const auto a0Inverse = a0 != SampleType() ? static_cast<SampleType> (1) / a0 : SampleType();
        c0 = b0 * a0Inverse;
        c1 = b1 * a0Inverse;
        c2 = a1 * a0Inverse;
    }

    SampleType processSample (SampleType x) noexcept
    {
        const auto y = (c0 * x) + state;
        state = (c1 * x) - (c2 * y);
        return y;
    }

    void reset() noexcept { state = SampleType(); }

    /** Flushes a state too small to matter, as JUCE's filters do after each block. */
    void snapToZero() noexcept { juce::dsp::util::snapToZero (state); }

private:
    SampleType c0 = 1, c1 = 0, c2 = 0;
    SampleType state = 0;
};
