#include "dsp/GlideSteps.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr int samplesPerStep = 16;

/** One setting gliding linearly in steps, with what each sample heard and
    the samples at which a step fell. */
struct SteppedSetting
{
    /** A glide from `from` lasts glideSamples samples. */
    SteppedSetting (float from, int glideSamples)
    {
        setting.reset ((double) glideSamples, 1.0);   // a "second" of glideSamples samples
        setting.setCurrentAndTargetValue (from);
    }

    void block (int numSamples)
    {
        const auto blockStart = (int) heard.size();
        heard.resize (heard.size() + (size_t) numSamples);
        auto stepPending = false;
        piecesInLastBlock = 0;

        steps.process (numSamples, setting.isSmoothing(),
                       [&] (int stepLength)
                       {
                           EXPECT_EQ (stepLength, samplesPerStep);
                           setting.skip (stepLength);
                           stepPending = true;
                       },
                       [&] (int start, int length)
                       {
                           if (stepPending)
                               stepsAt.push_back (blockStart + start);
                           stepPending = false;
                           ++piecesInLastBlock;
                           std::fill_n (heard.begin() + blockStart + start, length, setting.getCurrentValue());
                       });
    }

    void blocks (const std::vector<int>& lengths, int total)
    {
        for (size_t i = 0; (int) heard.size() < total; ++i)
            block (std::min (lengths[i % lengths.size()], total - (int) heard.size()));
    }

    GlideSteps steps { samplesPerStep };
    juce::SmoothedValue<float> setting;
    std::vector<float> heard;
    std::vector<int> stepsAt;
    int piecesInLastBlock = 0;
};
} // namespace

TEST (GlideSteps, EachStepMovesAWholeStepOnWhateverTheBlocks)
{
    // From 0 to 1 over 100 samples: sample i hears the glide as it stands a
    // whole step later than the step it falls in, (floor (i / 16) + 1) x 16 / 100,
    // and 1 from the seventh step on.
    constexpr int glideSamples = 100, total = 160;
    const std::vector<int> cuts[] { { 1 }, { 5 }, { 16 }, { 17 }, { 1000 }, { 3, 29, 1, 64, 7 }, { 15, 2 } };

    for (const auto& lengths : cuts)
    {
        SCOPED_TRACE (::testing::PrintToString (lengths));
        SteppedSetting glide (0.0f, glideSamples);
        glide.setting.setTargetValue (1.0f);
        glide.blocks (lengths, total);

        for (int i = 0; i < total; ++i)
        {
            const auto expected = std::min (1.0, (i / samplesPerStep + 1) * samplesPerStep / (double) glideSamples);
            ASSERT_NEAR (glide.heard[(size_t) i], expected, 1.0e-6) << "sample " << i;
        }

        // Within a block in which the glide ends, steps may go on, moving nothing.
        std::vector<int> stepsWhileGliding;
        std::copy_if (glide.stepsAt.begin(), glide.stepsAt.end(), std::back_inserter (stepsWhileGliding),
                      [] (int sample) { return sample < glideSamples; });
        EXPECT_EQ (stepsWhileGliding, (std::vector<int> { 0, 16, 32, 48, 64, 80, 96 }));
    }
}

TEST (GlideSteps, SettledBlocksRunWholeAndTheNextGlideStepsAtItsFirstSample)
{
    // A 20-sample glide in blocks of 7 ends with its second step, at sample 16.
    SteppedSetting glide (0.0f, 20);
    glide.setting.setTargetValue (1.0f);
    glide.blocks ({ 7 }, 35);
    EXPECT_EQ (glide.stepsAt, (std::vector<int> { 0, 16 }));

    glide.block (7);
    EXPECT_EQ (glide.piecesInLastBlock, 1) << "nothing glides: one piece";

    // Had the old count run on, the next step would fall at 48; it falls at 42, where the new glide starts.
    glide.setting.setTargetValue (2.0f);
    glide.block (20);
    EXPECT_EQ (glide.stepsAt, (std::vector<int> { 0, 16, 42, 58 }));
    EXPECT_NEAR (glide.heard[42], 1.8f, 1.0e-6f);
    EXPECT_NEAR (glide.heard[57], 1.8f, 1.0e-6f);
    EXPECT_EQ (glide.heard[58], 2.0f);
}

TEST (GlideSteps, RestartMakesTheNextStepFallAtOnce)
{
    SteppedSetting glide (0.0f, 1000);
    glide.setting.setTargetValue (1.0f);
    glide.block (20);   // steps at 0 and 16; the next would fall at 32
    glide.steps.restart();
    glide.block (20);
    EXPECT_EQ (glide.stepsAt, (std::vector<int> { 0, 16, 20, 36 }));
}
