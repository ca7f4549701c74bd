#include "dsp/OHProcess.h"

#include "dsp/DspConstants.h"
#include "dsp/VectorOps.h"
#include "dsp/FilterDesign.h"

#include <cmath>

namespace
{
constexpr float noiseGain = 1.0f / 2.33f;
constexpr double lowPassCutoff = 10.0;

} // namespace

OHProcess::OHProcess()
{
    random.setSeedRandomly();
}

void OHProcess::setSeed (juce::int64 seed) noexcept
{
    random.setSeed (seed);
    hasSpare = false;
}

void OHProcess::prepare (float sampleRate, int maximumBlockSize)
{
    noise.setSize (1, std::max (maximumBlockSize, 1), false, true, false);
    noise.clear();

    const auto coefficients = FilterDesign::butterworthLowPass (FilterDesign::limitBelowNyquist (lowPassCutoff, sampleRate), sampleRate);
    for (auto& filter : lowPass)
    {
        filter.setCoefficients (coefficients);
        filter.reset();
    }

    sqrtDt = 1.0f / std::sqrt (sampleRate);
    dt = 1.0f / sampleRate;
    state[0] = 1.0f;
    state[1] = 0.0f;
    hasSpare = false;
}

std::pair<float, float> OHProcess::gaussianPair() noexcept
{
    // Box-Muller: u1 < 1, so the logarithm stays finite. The sine and the
    // cosine of the same angle are two independent normal values.
    const auto u1 = random.nextFloat();
    const auto u2 = random.nextFloat();
    const auto g = std::sqrt (-2.0f * std::log (1.0f - u1));
    const auto angle = DspConstants::twoPi<float> * u2;
    return { g * std::sin (angle) / std::sqrt (2.0f), g * std::cos (angle) / std::sqrt (2.0f) };
}

void OHProcess::prepareBlock (float variance, int numSamples) noexcept
{
    jassert (numSamples <= noise.getNumSamples());
    numSamples = std::min (numSamples, noise.getNumSamples());

    auto* samples = noise.getWritePointer (0);
    // The second value of a pair waits for the next sample, in this block or
    // the next, so the noise does not depend on how the host cuts its blocks.
    for (int i = 0; i < numSamples; ++i)
    {
        if (hasSpare)
        {
            samples[i] = spare;
            hasSpare = false;
            continue;
        }

        const auto [first, second] = gaussianPair();
        samples[i] = first;
        spare = second;
        hasSpare = true;
    }

    VectorOps::multiply (samples, noiseGain, numSamples);

    const auto v = std::pow (variance, 1.25f);
    sigma = v;
    mean = v;
    theta = 1.0f + 20.0f * v;
}

void OHProcess::process (int channel, float* drift, int numSamples) noexcept
{
    jassert (channel >= 0 && channel < 2);
    const auto* n = noise.getReadPointer (0);
    auto& x = state[channel];
    auto& filter = lowPass[channel];
    numSamples = std::min (numSamples, noise.getNumSamples());

    for (int i = 0; i < numSamples; ++i)
    {
        x += sqrtDt * n[i] * sigma;
        x += (mean - x) * theta * dt;
        drift[i] = (float) filter.processSample ((double) x);
    }

    // Not snapped to zero after the block: the owner flushes denormals, and a
    // snap at every block boundary would make the drift depend on how the
    // host cuts its blocks (a rising drift passes through tiny states).
}
