/*
 * Cut-off clamping, bilinear pre-warp and second-order low- and high-pass coefficients, each
 * normalised so that the leading feedback coefficient is 1.
 */
#include "dsp/FilterDesign.h"

#include "dsp/DspConstants.h"

#include <algorithm>
#include <cmath>

double FilterDesign::limitBelowNyquist (double frequency, double sampleRate) noexcept
{
    // For example, 20 kHz at a 32 kHz rate becomes 14.4 kHz.
    return std::min (frequency, 0.45 * sampleRate);
}

double FilterDesign::prewarp (double frequency, double sampleRate) noexcept
{
    return std::tan (DspConstants::pi<double> * frequency / sampleRate);
}

float FilterDesign::prewarp (float frequency, float sampleRate) noexcept
{
    return std::tan (DspConstants::pi<float> * frequency / sampleRate);
}

std::array<double, 6> FilterDesign::butterworthLowPass (double frequency, double sampleRate) noexcept
{
    const auto n = 1.0 / prewarp (frequency, sampleRate);
    // At f = fs / 4, tan is 1, so n = 1, b0 is about 0.293, a1 is 0 and a2 is about 0.172.
    const auto b0 = 1.0 / (1.0 + std::sqrt (2.0) * n + n * n);

    return { b0, 2.0 * b0, b0, 1.0, 2.0 * b0 * (1.0 - n * n), b0 * (1.0 - std::sqrt (2.0) * n + n * n) };
}

std::array<double, 5> FilterDesign::highPassSection (double K, double q) noexcept
{
    const auto K2 = K * K;
    const auto a0 = K2 + K / q + 1.0;
    const auto b0 = K2 / a0;

    return { b0, -2.0 * b0, b0, 2.0 * (1.0 - K2) / a0, (K2 - K / q + 1.0) / a0 };
}
