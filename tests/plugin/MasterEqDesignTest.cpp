/*
 * Checks MasterEqDesign's low-pass, high-pass and peak coefficient sets across sample rates from
 * 22.05 to 192 kHz, and at or above Nyquist. Each array holds {b0.., a0..}; N == 6 is second order
 * and N == 4 is first order. The helpers compute the magnitude response straight from the
 * coefficients and test pole stability, so no filter object is involved.
 */
#include "plugin/MasterEqDesign.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <complex>

namespace
{
/** |H(e^jw)| in decibels for raw {b..., a...} coefficients. */
template <size_t N>
double responseDecibels (const std::array<float, N>& c, double frequency, double sampleRate)
{
    constexpr auto terms = N / 2;
    // z1 = e^(-jω) with ω = 2π·f/fs, and zk steps through z^-k. At f = 0, z1 = 1, so the result is
    // sum(b)/sum(a), the DC gain.
    const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / sampleRate);

    std::complex<double> numerator, denominator, zk = 1.0;
    for (size_t k = 0; k < terms; ++k, zk *= z1)
    {
        numerator += (double) c[k] * zk;
        denominator += (double) c[terms + k] * zk;
    }

    // -3.0103 dB in the tests is half power.
    return 20.0 * std::log10 (std::abs (numerator / denominator));
}

/** True when every pole of the (first- or second-order) design lies inside the unit circle. */
template <size_t N>
bool isStable (const std::array<float, N>& c)
{
    constexpr auto firstA = N / 2;
    // Dividing by a0 means the check does not rely on a0 being 1.
    const auto a0 = (double) c[firstA], a1 = (double) c[firstA + 1] / a0;

    if constexpr (N == 6)
    {
        const auto a2 = (double) c[firstA + 2] / a0;
        // Stability triangle for z² + a1·z + a2. A double pole at 0.9 gives a1 = -1.8 and a2 =
        // 0.81; since 0.81 < 1 and 1.8 < 1.81, it counts as stable.
        return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
    }
    else
    {
        // The single pole sits at -a1.
        return std::abs (a1) < 1.0;
    }
}

const double designRates[] { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 };
} // namespace

TEST (MasterEqDesign, LowPassIsThreeDecibelsDownAtItsCutOff)
{
    for (auto fs : designRates)
        for (double fc : { 500.0, 2000.0, 8000.0 })
        {
            const auto c = MasterEqDesign::lowPass (fc, fs);
            SCOPED_TRACE (std::to_string (fs) + " Hz, cut-off " + std::to_string (fc));
            EXPECT_NEAR (responseDecibels (c, 0.0, fs), 0.0, 1.0e-4);
            EXPECT_NEAR (responseDecibels (c, fc, fs), -3.0103, 0.01);
            // Just below Nyquist, the response must be at least 30 dB down.
            EXPECT_LT (responseDecibels (c, 0.499 * fs, fs), -30.0);
        }
}

TEST (MasterEqDesign, HighPassIsButterworthAtItsCutOff)
{
    for (auto fs : designRates)
        for (double fc : { 20.0, 100.0, 500.0 })
        {
            const auto c = MasterEqDesign::highPass (fc, fs);
            SCOPED_TRACE (std::to_string (fs) + " Hz, cut-off " + std::to_string (fc));
            // Single-precision coefficients blur the response a little at 20 Hz and 192 kHz.
            EXPECT_NEAR (responseDecibels (c, fc, fs), -3.0103, 0.05);
            // At fs/4 (5512.5 Hz even at 22.05 kHz), the passband must be flat within 0.01 dB for
            // cut-offs up to 500 Hz.
            EXPECT_NEAR (responseDecibels (c, 0.25 * fs, fs), 0.0, 0.01);
            // Second order: 12 dB per octave well below the cut-off.
            if (fc / fs > 1.0e-3)
            {
                // Three octaves below, Butterworth gives |H|² = r⁴/(1+r⁴) with r = 1/8, which is
                // 1/4097, or -36.12 dB. The guard skips cases such as 20 Hz at 44.1 kHz (fc/fs ≈
                // 4.5e-4).
                EXPECT_NEAR (responseDecibels (c, fc / 8.0, fs), -36.1, 0.3);
            }
        }
}

TEST (MasterEqDesign, PeakReachesItsGainAtItsFrequency)
{
    struct Case { double frequency, q, gain; };
    // Includes a 0 dB gain, which must stay flat, and very broad peaks with q = 0.05.
    for (auto fs : designRates)
        for (auto [f, q, gain] : { Case { 60.0, 0.05, 15.0 }, Case { 1500.0, 0.05, 0.0 }, Case { 1000.0, 1.0, -15.0 },
                                   Case { 5000.0, 0.5, 6.0 } })
        {
            const auto c = MasterEqDesign::peak (f, q, gain, fs);
            SCOPED_TRACE (std::to_string (fs) + " Hz, peak " + std::to_string (f) + ", gain " + std::to_string (gain));
            EXPECT_NEAR (responseDecibels (c, f, fs), gain, 0.01);
            EXPECT_TRUE (isStable (c));
        }
}

TEST (MasterEqDesign, PeakAboveNyquistIsDesignedOneHertzBelowIt)
{
    // At 8 kHz the highest peak frequency (5 kHz) lies above Nyquist.
    const auto c = MasterEqDesign::peak (5000.0, 1.0, 12.0, 8000.0);
    // 3999 Hz is one hertz below the 4 kHz Nyquist frequency.
    EXPECT_NEAR (responseDecibels (c, 3999.0, 8000.0), 12.0, 0.05);
    EXPECT_TRUE (isStable (c));
}

TEST (MasterEqDesign, CutOffsAtOrAboveNyquistStayStable)
{
    // The default 20 kHz low-pass lies above Nyquist at 22.05 and 32 kHz.
    for (auto fs : { 8000.0, 22050.0, 32000.0, 44100.0 })
    {
        SCOPED_TRACE (fs);
        EXPECT_TRUE (isStable (MasterEqDesign::lowPass (20000.0, fs)));
        EXPECT_TRUE (isStable (MasterEqDesign::highPass (500.0, fs)));
        // The -3 dB point lands at 0.45·fs, for example 9922.5 Hz at 22.05 kHz, even when 20 kHz
        // lies below Nyquist, as at 44.1 kHz.
        EXPECT_NEAR (responseDecibels (MasterEqDesign::lowPass (20000.0, fs), 0.45 * fs, fs), -3.0103, 0.01);
    }

    // Here 500 Hz is exactly Nyquist for a 1 kHz rate.
    EXPECT_TRUE (isStable (MasterEqDesign::highPass (500.0, 1000.0)));
}
