#include "dsp/SampleSanitiser.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
/** True when any of the samples is infinite or not a number: its exponent
    bits are all ones. Added to the lowest exponent bit, such an exponent
    carries into the top bit; OR-ed together the whole run takes a few vector
    instructions per sample instead of a branch each. */
bool anyNonFinite (const float* samples, size_t numSamples) noexcept
{
    constexpr std::uint32_t exponentBits = 0x7f800000, lowestExponentBit = 0x00800000, carry = 0x80000000;
    std::uint32_t found = 0;

    for (size_t i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        found |= (bits & exponentBits) + lowestExponentBit;
    }

    return (found & carry) != 0;
}
} // namespace

bool SampleSanitiser::replaceNonFinite (juce::dsp::AudioBlock<float> block) noexcept
{
    if (isFinite (block))
        return false;

    bool found = false;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                samples[i] = 0.0f;
                found = true;
            }
        }
    }

    return found;
}

bool SampleSanitiser::isFinite (juce::dsp::AudioBlock<const float> block) noexcept
{
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        if (anyNonFinite (block.getChannelPointer (channel), block.getNumSamples()))
            return false;
    }

    return true;
}
