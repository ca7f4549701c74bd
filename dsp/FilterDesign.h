#pragma once

#include <array>

/** The filter designs shared by the effect units and the master section:
    the limit that keeps every cut-off below the Nyquist frequency, the
    bilinear transform's pre-warp, and the second-order Butterworth sections.
    Coefficient arrays come in the order juce::dsp::IIR::Coefficients takes
    them, so they can be assigned in place without allocating.

    Threading: pure functions, any thread, no allocation.
*/
class FilterDesign
{
public:
    FilterDesign() = delete;

    /** The highest cut-off any design uses, 0.45 x fs, so that first- and
        second-order filters stay stable at low sample rates (a 20 kHz
        low-pass at 32 kHz would not). */
    static double limitBelowNyquist (double frequency, double sampleRate) noexcept;

    /** tan (pi f / fs), the pre-warped frequency of the bilinear transform,
        in double precision. */
    static double prewarp (double frequency, double sampleRate) noexcept;

    /** tan (pi f / fs) in single precision, for the designs that run in it. */
    static float prewarp (float frequency, float sampleRate) noexcept;

    /** Second-order Butterworth low-pass (Q = 1/sqrt 2) by the bilinear
        transform with n = 1 / tan (pi f / fs), as {b0, b1, b2, a0, a1, a2}. */
    static std::array<double, 6> butterworthLowPass (double frequency, double sampleRate) noexcept;

    /** One second-order high-pass section of quality q with K = 1 / tan (pi f / fs),
        as {b0, b1, b2, a1, a2} with a0 = 1. */
    static std::array<double, 5> highPassSection (double K, double q) noexcept;
};
