#pragma once

#include <array>

/** The master EQ's three filter designs. Each returns the raw coefficients
    {b0, b1, [b2,] a0, a1, [a2]} in the order juce::dsp::IIR::Coefficients
    takes them, so they can be assigned in place without allocating.

    Threading: pure functions, any thread, no allocation.
*/
class MasterEqDesign
{
public:
    MasterEqDesign() = delete;

    /** First-order low-pass (bilinear, prewarped) at the given cut-off. */
    static std::array<float, 4> lowPass (double frequency, double sampleRate) noexcept;

    /** Second-order Butterworth high-pass (Q = 1/sqrt 2) at the given cut-off. */
    static std::array<float, 6> highPass (double frequency, double sampleRate) noexcept;

    /** Peak filter; the frequency is kept at least 1 Hz below half the sample rate. */
    static std::array<float, 6> peak (double frequency, double q, double gainDecibels, double sampleRate) noexcept;

};
