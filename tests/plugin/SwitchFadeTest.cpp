/*
 * Checks SwitchFade, which blends a stage's output with the unprocessed signal over a fixed length
 * when the stage is switched on or off. The rig feeds a constant 1 through a stage that halves it,
 * so each output sample shows the blend directly: 0.5 with the stage fully on, 1.0 fully off, in
 * between during a fade. The count of samples handed to the stage shows when it stops being run.
 * setOn's return value tells a stage coming back from fully off that its state is old.
 */
#include "TestSignals.h"

#include "plugin/SwitchFade.h"

#include <gtest/gtest.h>

namespace
{
constexpr int block = 64;
constexpr int fadeLength = (int) (SwitchFade::fadeSeconds * test::sampleRate);   // 960 samples

/** A fade around a stage that halves the signal and counts the samples it was given. */
struct FadeRig
{
    explicit FadeRig (bool on)
    {
        // Prepared with its starting state, the fade begins settled, with no fade running.
        fade.prepare ({ test::sampleRate, (juce::uint32) block, 2 }, on);
    }

    /** One block of a constant 1 through the switch; returns channel 0. */
    std::vector<float> run (bool on)
    {
        // setOn is called for every block, so repeating the current state must not restart a fade.
        fade.setOn (on);
        auto buffer = test::constant (1.0f, block);
        fade.process (juce::dsp::AudioBlock<float> (buffer), [this] (juce::dsp::AudioBlock<float> b)
        {
            b.multiplyBy (0.5f);
            samplesRun += (int) b.getNumSamples();
        });
        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + block };
    }

    SwitchFade fade;
    int samplesRun = 0;
};
} // namespace

TEST (SwitchFade, SettledItRunsTheStageAloneOrNotAtAll)
{
    FadeRig on (true), off (false);

    for (auto value : on.run (true))
        ASSERT_EQ (value, 0.5f);
    for (auto value : off.run (false))
        ASSERT_EQ (value, 1.0f);

    EXPECT_EQ (on.samplesRun, block);
    EXPECT_EQ (off.samplesRun, 0) << "a stage switched off costs nothing";
}

TEST (SwitchFade, AFlipFadesInAStraightLineAndThenSkipsTheStage)
{
    for (auto switchOn : { false, true })
    {
        SCOPED_TRACE (switchOn ? "switched on" : "switched off");
        FadeRig rig (! switchOn);

        std::vector<float> output;
        // Runs while i * 64 < 960 + 128, so 17 blocks or 1088 samples: the whole fade plus two
        // settled blocks.
        for (int i = 0; i * block < fadeLength + 2 * block; ++i)
            for (auto value : rig.run (switchOn))
                output.push_back (value);

        // From the old path to the new one by equal steps of 0.5 / 960, then the new path exactly.
        const auto from = switchOn ? 1.0f : 0.5f, to = switchOn ? 0.5f : 1.0f;
        for (int i = 0; i < fadeLength; ++i)
            ASSERT_NEAR (output[(size_t) i], from + (to - from) * (float) (i + 1) / (float) fadeLength, 1.0e-5f) << i;
        for (auto i = (size_t) fadeLength; i < output.size(); ++i)
            ASSERT_EQ (output[i], to) << i;

        // The stage runs through the fade, and only then stops (or goes on alone).
        const auto blocksInFade = (fadeLength + block - 1) / block;
        // blocksInFade is (960 + 63) / 64 = 15. Switched off, the stage runs 15 blocks (960
        // samples) and is then skipped; switched on, it runs for all 1088 samples.
        EXPECT_EQ (rig.samplesRun, switchOn ? (int) output.size() : blocksInFade * block);
    }
}

TEST (SwitchFade, AFlipBackHalfwayTurnsTheFadeAround)
{
    FadeRig rig (true);
    // Four blocks, and the fifth at 314, put 320 of the 960 samples into the fade, leaving the
    // output near 0.5 + 0.5 * 320 / 960, about 0.667.
    for (int i = 0; i < 4; ++i)
        rig.run (false);

    const auto halfway = rig.run (false).back();
    const auto back = rig.run (true);
    EXPECT_NEAR (back.front(), halfway, 1.0e-3f) << "no jump back to the stage's own output";
    EXPECT_LT (back.back(), back.front()) << "on its way back to the stage's output";
}

TEST (SwitchFade, OnlyAStageBackFromFullyOffIsToldToStartAfresh)
{
    FadeRig rig (true);
    rig.run (false);
    EXPECT_FALSE (rig.fade.setOn (true)) << "switched back on mid-fade, the stage never stopped";

    // Sixteen more blocks take the fade well past its 960 samples, so the switch has settled fully
    // off.
    for (int i = 0; i * block < fadeLength + block; ++i)
        rig.run (false);
    ASSERT_TRUE (rig.fade.isOff());
    EXPECT_TRUE (rig.fade.setOn (true)) << "its state is from before the switch";
    EXPECT_FALSE (rig.fade.setOn (true)) << "told once";

    FadeRig preparedOff (false);
    // A fade prepared off counts as fully off, so the first switch on asks for a fresh start;
    // switching off never does.
    EXPECT_TRUE (preparedOff.fade.setOn (true));
    EXPECT_FALSE (preparedOff.fade.setOn (false));
}
