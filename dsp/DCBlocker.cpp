#include "dsp/DCBlocker.h"

#include "dsp/DspConstants.h"
#include "dsp/FilterDesign.h"

namespace
{
/** tan (x) by a rational approximation, accurate over the range a cut-off below Nyquist gives. */
double approximateTan (double x) noexcept
{
    const auto x2 = x * x, x4 = x2 * x2, x6 = x4 * x2;
    return x * (x6 - 378.0 * x4 + 17325.0 * x2 - 135135.0) / (28.0 * x6 - 3150.0 * x4 + 62370.0 * x2 - 135135.0);
}
} // namespace

void DCBlocker::Section::design (double K, double q) noexcept
{
    const auto c = FilterDesign::highPassSection (K, q);
    b0 = c[0];
    b1 = c[1];
    b2 = c[2];
    a1 = c[3];
    a2 = c[4];
}

void DCBlocker::calcCoefs (float cutoff) noexcept
{
    // The two quality factors of a fourth-order Butterworth filter.
    static constexpr double qualities[] { 1.3065627, 0.5411960 };

    const auto limited = FilterDesign::limitBelowNyquist ((double) cutoff, (double) sampleRate);
    const auto x = DspConstants::twoPi<double> * limited / (double) sampleRate * 0.5;
    const auto K = 1.0 / approximateTan (x);

    stage1.design (K, qualities[0]);
    stage2.design (K, qualities[1]);
}

void DCBlocker::reset() noexcept
{
    stage1.z1 = stage1.z2 = 0.0;
    stage2.z1 = stage2.z2 = 0.0;
}

void DCBlocker::process (float* samples, int numSamples) noexcept
{
    // Both sections in one pass; the first one's output is rounded to a
    // sample between them, as when each ran over the block on its own.
    auto s1 = stage1.z1, s2 = stage1.z2, t1 = stage2.z1, t2 = stage2.z2;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = (double) samples[i];
        const auto y = stage1.b0 * x + s1;
        s1 = stage1.b1 * x + s2 - stage1.a1 * y;
        s2 = stage1.b2 * x - stage1.a2 * y;

        const auto u = (double) (float) y;
        const auto v = stage2.b0 * u + t1;
        t1 = stage2.b1 * u + t2 - stage2.a1 * v;
        t2 = stage2.b2 * u - stage2.a2 * v;

        samples[i] = (float) v;
    }

    stage1.z1 = s1;
    stage1.z2 = s2;
    stage2.z1 = t1;
    stage2.z2 = t2;
}
