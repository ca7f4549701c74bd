#include "TestSignals.h"

#include "dsp/CrossFade.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fadeSeconds = 0.001;
constexpr int fadeSamples = 48;   // floor (0.001 x 48000)
constexpr int fadeRunLength = 3 * fadeSamples;

/** One fade of the share from one value to another over two noise signals,
    in blocks of blockLength. Returns the first channel of the result. */
std::vector<float> fade (CrossFade& crossFade, float to, const juce::AudioBuffer<float>& input, juce::AudioBuffer<float> output,
                         int blockLength)
{
    crossFade.fadeTo (to);
    juce::dsp::AudioBlock<const float> in (input);
    juce::dsp::AudioBlock<float> out (output);

    for (int start = 0; start < fadeRunLength; start += blockLength)
    {
        const auto n = (size_t) juce::jmin (blockLength, fadeRunLength - start);
        crossFade.apply (in.getSubBlock ((size_t) start, n), out.getSubBlock ((size_t) start, n));
    }
    return { output.getReadPointer (0), output.getReadPointer (0) + fadeRunLength };
}
} // namespace

TEST (CrossFade, MovesInAStraightLineAndLandsExactlyOnEitherSignal)
{
    const auto input = test::noise (fadeRunLength, 2, 0.9f, 3), output = test::noise (fadeRunLength, 2, 0.9f, 4);
    const auto* x = input.getReadPointer (0);
    const auto* y = output.getReadPointer (0);

    for (auto blockLength : { 1, 29, fadeRunLength })
    {
        SCOPED_TRACE (blockLength);
        CrossFade crossFade;
        crossFade.prepare (test::sampleRate, fadeSeconds, 0.0f);
        EXPECT_EQ (CrossFade::lengthInSamples (test::sampleRate, fadeSeconds), fadeSamples);

        // Up: the share moves by 1/48 per sample; from its end on, exactly the output.
        const auto up = fade (crossFade, 1.0f, input, output, blockLength);
        for (int i = 0; i < fadeSamples; ++i)
        {
            const auto share = (float) (i + 1) / (float) fadeSamples;
            ASSERT_NEAR (up[(size_t) i], x[i] + share * (y[i] - x[i]), 1.0e-6f) << i;
        }
        for (int i = fadeSamples; i < fadeRunLength; ++i)
            ASSERT_EQ (up[(size_t) i], y[i]) << i;
        EXPECT_FALSE (crossFade.isFading());

        // Down again: from its end on, exactly the input.
        const auto down = fade (crossFade, 0.0f, input, output, blockLength);
        for (int i = fadeSamples; i < fadeRunLength; ++i)
            ASSERT_EQ (down[(size_t) i], x[i]) << i;
    }
}

TEST (CrossFade, TurnedRoundHalfwayItGoesBackFromWhereItStands)
{
    CrossFade crossFade;
    crossFade.prepare (test::sampleRate, fadeSeconds, 0.0f);
    const auto zeros = test::constant (0.0f, fadeSamples / 2), ones = test::constant (1.0f, fadeSamples / 2);

    // With 0 in and 1 out, the result is the share itself.
    auto share = ones;
    crossFade.fadeTo (1.0f);
    crossFade.apply (juce::dsp::AudioBlock<const float> (zeros), juce::dsp::AudioBlock<float> (share));
    const auto halfway = share.getSample (0, fadeSamples / 2 - 1);
    EXPECT_NEAR (halfway, 0.5f, 1.0e-6f);

    share = ones;
    crossFade.fadeTo (0.0f);
    crossFade.apply (juce::dsp::AudioBlock<const float> (zeros), juce::dsp::AudioBlock<float> (share));
    EXPECT_LT (share.getSample (0, 0), halfway);
    EXPECT_GT (share.getSample (0, 0), halfway - 2.0f / fadeSamples) << "no jump back to either end";
    EXPECT_TRUE (crossFade.isFading());
}
