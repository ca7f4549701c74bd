/*
 * Computes the raw coefficients of the master EQ's three filters from a frequency and the sample
 * rate, plus Q and gain for the peak. The low- and high-pass both clamp the cut-off below Nyquist
 * and prewarp it before forming their terms, while the peak works from an angular frequency. No
 * state is kept between calls.
 */
#include "plugin/MasterEqDesign.h"

#include "dsp/DspConstants.h"
#include "dsp/FilterDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double sqrt2 = 1.41421356237309504880;

// Anything at or below -100 dB gives 0, which peak then lifts to 1e-15 before the square root, so
// A never reaches 0; for example +6 dB gives about 1.995, and A about 1.413.
double decibelsToGain (double decibels) noexcept
{
    return decibels > -100.0 ? std::pow (10.0, 0.05 * decibels) : 0.0;
}
} // namespace

std::array<float, 4> MasterEqDesign::lowPass (double frequency, double sampleRate) noexcept
{
    const auto n = FilterDesign::prewarp (FilterDesign::limitBelowNyquist (frequency, sampleRate), sampleRate);

    const auto b0 = n, b1 = n;
    const auto a0 = n + 1.0, a1 = n - 1.0;

    return { (float) b0, (float) b1, (float) a0, (float) a1 };
}

std::array<float, 6> MasterEqDesign::highPass (double frequency, double sampleRate) noexcept
{
    const auto n = FilterDesign::prewarp (FilterDesign::limitBelowNyquist (frequency, sampleRate), sampleRate);
    // Every term is divided by the denominator's constant, so a0 comes out exactly 1; sqrt2 gives
    // the Butterworth damping.
    const auto c = 1.0 / (1.0 + sqrt2 * n + n * n);

    const auto b0 = c, b1 = -2.0 * c, b2 = c;
    const auto a0 = 1.0, a1 = 2.0 * c * (n * n - 1.0), a2 = c * (1.0 - sqrt2 * n + n * n);

    return { (float) b0, (float) b1, (float) b2, (float) a0, (float) a1, (float) a2 };
}

std::array<float, 6> MasterEqDesign::peak (double frequency, double q, double gainDecibels, double sampleRate) noexcept
{
    // At 48000 Hz the peak frequency is capped at 23999 Hz, and the line below raises anything
    // under 2 Hz to 2 Hz.
    const auto f = std::min (frequency, sampleRate / 2.0 - 1.0);
    const auto A = std::sqrt (std::max (1.0e-15, decibelsToGain (gainDecibels)));
    const auto omega = DspConstants::twoPi<double> * std::max (f, 2.0) / sampleRate;
    const auto alpha = std::sin (omega) / (2.0 * q);
    const auto c2 = -2.0 * std::cos (omega);

    // At 0 dB, A is 1, so numerator and denominator match and the filter passes the signal
    // unchanged.
    const auto b0 = 1.0 + alpha * A, b1 = c2, b2 = 1.0 - alpha * A;
    const auto a0 = 1.0 + alpha / A, a1 = c2, a2 = 1.0 - alpha / A;

    return { (float) b0, (float) b1, (float) b2, (float) a0, (float) a1, (float) a2 };
}
