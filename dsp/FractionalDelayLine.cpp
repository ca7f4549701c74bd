/*
 * Per-channel ring buffers read at a fractional delay, either linearly with one delay per call or
 * by four-point Lagrange with a delay per sample. Channels lie end to end in one allocation. The
 * write position advances before each sample is stored, so a delay of 0 returns the input itself.
 */
#include "dsp/FractionalDelayLine.h"

void FractionalDelayLine::prepare (int newNumChannels, int newLongestDelay)
{
    numChannels = juce::jmax (newNumChannels, 1);
    longestDelay = juce::jmax (newLongestDelay, 0);

    // Room for the longest delay and the three neighbours a Lagrange read takes beyond it.
    ringSize = juce::nextPowerOfTwo (longestDelay + 4);
    // A power-of-two size lets the ring wrap by masking: a longest delay of 1000 gives a size of
    // 1024 and a mask of 1023.
    mask = ringSize - 1;

    ring.allocate ((size_t) (numChannels * ringSize), true);
    writePositions.allocate ((size_t) numChannels, true);
}

void FractionalDelayLine::reset() noexcept
{
    // Before prepare nothing is allocated, so there is nothing to clear.
    if (ring != nullptr)
        std::fill (ring.get(), ring.get() + numChannels * ringSize, 0.0f);

    if (writePositions != nullptr)
        std::fill (writePositions.get(), writePositions.get() + numChannels, 0);
}

FractionalDelayLine::Split FractionalDelayLine::split (float delay) const noexcept
{
    // Held within 0 and the longest delay, so truncation is the floor.
    const auto d = juce::jlimit (0.0f, (float) longestDelay, delay);
    const auto whole = (int) d;
    return { whole, d - (float) whole };
}

void FractionalDelayLine::processLinear (int channel, float* samples, float delay, int numSamples) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));
    auto* line = ring.get() + channel * ringSize;
    auto position = writePositions[channel];
    const auto [whole, fraction] = split (delay);

    for (int i = 0; i < numSamples; ++i)
    {
        position = (position + 1) & mask;
        line[position] = samples[i];

        const auto value1 = line[(position - whole) & mask];
        const auto value2 = line[(position - whole - 1) & mask];
        // A fraction of 0.25 takes three quarters of the tap at whole and one quarter of the tap a
        // sample older.
        samples[i] = value1 + fraction * (value2 - value1);
    }

    writePositions[channel] = position;
}

void FractionalDelayLine::processLagrange (int channel, float* samples, const float* delays, int numSamples) noexcept
{
    jassert (juce::isPositiveAndBelow (channel, numChannels));
    auto* line = ring.get() + channel * ringSize;
    auto position = writePositions[channel];

    for (int i = 0; i < numSamples; ++i)
    {
        position = (position + 1) & mask;
        line[position] = samples[i];

        auto [whole, fraction] = split (delays[i]);
        // Moves the taps one sample newer so the point falls between the middle two. A delay of
        // 3.25 becomes whole 2 and fraction 1.25, read from taps 2 to 5.
        if (whole >= 1)
        {
            fraction++;
            whole--;
        }

        const auto value1 = line[(position - whole) & mask];
        const auto value2 = line[(position - whole - 1) & mask];
        const auto value3 = line[(position - whole - 2) & mask];
        const auto value4 = line[(position - whole - 3) & mask];

        const auto d1 = fraction - 1.f;
        const auto d2 = fraction - 2.f;
        const auto d3 = fraction - 3.f;

        const auto c1 = -d1 * d2 * d3 / 6.f;
        const auto c2 = d2 * d3 * 0.5f;
        const auto c3 = -d1 * d3 * 0.5f;
        const auto c4 = d1 * d2 / 6.f;

        // These are the third-order Lagrange weights for taps 0 to 3, evaluated at fraction, with
        // fraction factored out of the last three.
        samples[i] = value1 * c1 + fraction * (value2 * c2 + value3 * c3 + value4 * c4);
    }

    writePositions[channel] = position;
}
