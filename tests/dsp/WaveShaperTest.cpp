#include "ParameterTreeRig.h"
#include "TestSignals.h"

#include "dsp/WaveShaper.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
namespace ShaperIds = Config::WaveShaper;
using Functions = Processor::WaveShapers::WaveSahpeFunctions;

enum class Style { tape, xformer, tube, dist };

struct ShaperRig
{
    ShaperRig (Style style, float drive, float clipLevel, float dryWet)
    {
        tree.set (ShaperIds::waveShaperMode.id, (float) style);
        tree.set (ShaperIds::waveShaperGain.id, drive);
        tree.set (ShaperIds::waveShaperClipper.id, clipLevel);
        tree.set (ShaperIds::waveShaperDryWet.id, dryWet);
    }

    /** The output for a constant input, once the 0.1 s gain ramps and the mixer have settled. */
    float settledOutput (float input)
    {
        test::ParameterTreeRig::prepare (shapers, test::sampleRate, test::blockSize);
        auto buffer = test::constant (input, 9600);
        test::ParameterTreeRig::run (shapers, buffer, test::blockSize);
        return buffer.getSample (1, buffer.getNumSamples() - 1);
    }

    test::ParameterTreeRig tree;
    Processor::WaveShapers shapers { tree.apvts };
};

const Functions::Clip tanhClip { Functions::tanh, true }, atanClip { Functions::atan, true },
                      sigClip { Functions::sig, false }, fexpClip { Functions::fexp, true };

float clipSample (const Functions::Clip& clip, float drive, float clipLevel, float x)
{
    return Functions::clip (x, clip.curve, Functions::levels (clip, drive, clipLevel));
}
} // namespace

//==============================================================================
TEST (WaveShaper, ShapeFunctionsFollowTheirFormulas)
{
    struct Case { const char* name; Functions::Function shape; float input, expected; };
    const Case cases[] {
        { "FEXP2", Functions::FEXP2, 0.5f, 0.3775407f },   // (e^0.5 - 1) / (e - 1)
        { "FEXP2", Functions::FEXP2, -1.0f, -1.0f },
        { "FEXP2", Functions::FEXP2, 0.0f, 0.0f },
        { "EXP2", Functions::EXP2, 0.5f, 0.6224593f },     // (e - e^0.5) / (e - 1)
        { "EXP2", Functions::EXP2, 0.0f, 0.0f },
        { "EXP2", Functions::EXP2, -1.0f, -2.7182817f },   // (e - e^2) / (e - 1) = -e
        { "SQS", Functions::SQS, -0.5f, -0.25f },
        { "SQS", Functions::SQS, 0.3f, 0.09f },
        { "CUBE", Functions::CUBE, -0.5f, -0.125f },
        { "HCLIP", Functions::HCLIP, 0.7f, 0.5f },
        { "HCLIP", Functions::HCLIP, -0.7f, -0.5f },
        { "HCLIP", Functions::HCLIP, 0.3f, 0.3f },
        { "HWR", Functions::HWR, -0.4f, 0.0f },
        { "HWR", Functions::HWR, 0.4f, 0.4f },
        { "FWR", Functions::FWR, -0.4f, 0.4f },
        { "SQR", Functions::SQR, -0.4f, 0.16f },
        { "ASQRT", Functions::ASQRT, -0.25f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " of " + juce::String (c.input));
        EXPECT_NEAR (c.shape (c.input), c.expected, 1.0e-6f);
    }
}

TEST (WaveShaper, ClipFunctionsFollowTheirFormulas)
{
    // T(z) = z (((z^2 + 378) z^2 + 17325) z^2 + 135135) / (((28 z^2 + 3150) z^2 + 62370) z^2 + 135135),
    // S(u) = 2 / (1 + e^-u) - 1; x >= 0: F(g x) / F(g) (sig: S(g x)); x < 0: c F(g x / c) / F(g / c).
    struct Case { const char* name; const Functions::Clip& clip; float drive, clipLevel, input, expected; };
    const Case cases[] {
        { "tanh", tanhClip, 1.0f, 0.4f, 1.0f, 1.0f },
        { "tanh", tanhClip, 1.0f, 0.4f, -1.0f, -0.4f },
        { "tanh", tanhClip, 1.0f, 0.4f, 0.0f, 0.0f },
        { "tanh", tanhClip, 1.0f, 0.4f, 0.5f, 0.6067761f },    // T(0.5) / T(1)
        { "tanh", tanhClip, 1.0f, 0.4f, -0.5f, -0.3439170f },  // 0.4 T(-1.25) / T(2.5)
        { "tanh", tanhClip, 15.0f, 0.5f, 0.1f, 0.8600527f },   // T(1.5) / T(15)
        { "tanh", tanhClip, 15.0f, 0.5f, -0.02f, -0.1960647f },
        { "atan", atanClip, 2.0f, 0.5f, 0.5f, 0.7093881f },    // atan(1) / atan(2)
        { "atan", atanClip, 2.0f, 0.5f, -0.25f, -0.2961939f }, // 0.5 atan(-1) / atan(4)
        { "atan", atanClip, 2.0f, 0.5f, -1.0f, -0.5f },
        { "sig", sigClip, 2.0f, 0.5f, 1.0f, 0.7615942f },      // S(2), not divided by S(2)
        { "sig", sigClip, 2.0f, 0.5f, -0.5f, -0.3950064f },    // 0.5 S(-2) / S(4)
        { "sig", sigClip, 15.0f, 0.5f, 0.1f, 0.6351490f },     // S(1.5)
        { "sig", sigClip, 2.0f, 0.5f, -1.0f, -0.5f },
        { "fexp", fexpClip, 3.0f, 0.5f, 0.5f, 0.8175745f },    // (1 - e^-1.5) / (1 - e^-3)
        { "fexp", fexpClip, 3.0f, 0.5f, -0.25f, -0.3894001f }, // -0.5 (1 - e^-1.5) / (1 - e^-6)
        { "fexp", fexpClip, 15.0f, 0.5f, -0.02f, -0.2255942f },
        { "fexp", fexpClip, 3.0f, 0.5f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " g " + juce::String (c.drive) + " c " + juce::String (c.clipLevel)
                      + " of " + juce::String (c.input));
        EXPECT_NEAR (clipSample (c.clip, c.drive, c.clipLevel, c.input), c.expected, 2.0e-6f);
    }
}

TEST (WaveShaper, ZeroDriveGivesTheLimitOfEachClipFunction)
{
    // As g goes to 0, F(g x) / F(g) tends to x, S(g x) to 0 and c F(g x / c) / F(g / c) to c x.
    constexpr float c = 0.3f;
    struct Case { const char* name; const Functions::Clip& clip; float input, limit; };
    const Case cases[] {
        { "tanh", tanhClip, 0.5f, 0.5f }, { "tanh", tanhClip, -0.5f, -0.5f * c },
        { "atan", atanClip, 0.5f, 0.5f }, { "atan", atanClip, -0.5f, -0.5f * c },
        { "sig", sigClip, 0.5f, 0.0f },   { "sig", sigClip, -0.5f, -0.5f * c },
        { "fexp", fexpClip, 0.5f, 0.5f }, { "fexp", fexpClip, -0.5f, -0.5f * c },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (juce::String (row.name) + " of " + juce::String (row.input));
        const auto y = clipSample (row.clip, 0.0f, c, row.input);
        ASSERT_TRUE (std::isfinite (y));
        EXPECT_NEAR (y, row.limit, 1.0e-3f);
    }
}

//==============================================================================
TEST (WaveShaper, EachStyleShapesThenClipsTheDrivenSignal)
{
    // "waveShaperDryWet" 1: fully wet, driven by 10^0.05 = 1.1220185 and trimmed by 10^-0.0375 = 0.9172759,
    // so the output is 0.9172759 Clip (Shape (1.1220185 x)).
    struct Case { const char* name; Style style; float drive, clipLevel, input, expected; };
    const Case cases[] {
        { "Tape", Style::tape, 15.0f, 0.5f, 0.2f, 0.9018466f },          // EXP2, then sig
        { "Tape", Style::tape, 2.0f, 0.3f, -0.3f, -0.2678958f },
        { "Xformer", Style::xformer, 15.0f, 0.5f, 0.2f, 0.6973121f },    // FEXP2, then atan
        { "Xformer", Style::xformer, 2.0f, 0.3f, -0.3f, -0.1932622f },
        { "Tube", Style::tube, 15.0f, 0.5f, -0.4f, -0.3350159f },        // SQS, then tanh
        { "Tube", Style::tube, 4.0f, 0.7f, 0.3f, 0.3896728f },
        { "Dist", Style::dist, 3.0f, 0.5f, 0.7f, 0.7499414f },           // HCLIP, then fexp
        { "Dist", Style::dist, 15.0f, 0.5f, -0.1f, -0.4428032f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " g " + juce::String (c.drive) + " c " + juce::String (c.clipLevel)
                      + " of " + juce::String (c.input));
        ShaperRig rig (c.style, c.drive, c.clipLevel, 1.0f);
        EXPECT_NEAR (rig.settledOutput (c.input), c.expected, 1.0e-5f);
    }
}

TEST (WaveShaper, AStyleChangeNeverPairsOneStylesShapeWithAnothersClip)
{
    // The host or the editor changes the style on its own thread while blocks
    // run: every block must be shaped wholly in one of the four styles.
    ShaperRig rig (Style::tape, 15.0f, 0.5f, 1.0f);
    test::ParameterTreeRig::prepare (rig.shapers, test::sampleRate, 64);
    const auto input = test::noise (64, 2, 0.8f, 21);

    const auto shaped = [&rig, &input]
    {
        auto block = input;
        test::ParameterTreeRig::run (rig.shapers, block, 64);
        return block;
    };

    // Let the gain ramps settle, then take each style's output for the same block.
    for (int i = 0; i < 100; ++i)
        shaped();

    std::vector<juce::AudioBuffer<float>> styleOutputs;
    for (auto style : { Style::tape, Style::xformer, Style::tube, Style::dist })
    {
        rig.tree.set (ShaperIds::waveShaperMode.id, (float) style);
        styleOutputs.push_back (shaped());
    }

    std::atomic<bool> done { false };
    std::thread automation ([&rig, &done]
    {
        for (int i = 0; ! done.load(); ++i)
            rig.tree.set (ShaperIds::waveShaperMode.id, (float) (i % 4));
    });

    int mixedBlocks = 0;
    for (int block = 0; block < 5000; ++block)
    {
        const auto output = shaped();
        const auto matchesAStyle = std::any_of (styleOutputs.begin(), styleOutputs.end(),
                                                [&output] (const auto& expected) { return test::maxAbsDifference (output, expected) == 0.0f; });
        mixedBlocks += matchesAStyle ? 0 : 1;
    }

    done.store (true);
    automation.join();
    EXPECT_EQ (mixedBlocks, 0);
}

TEST (WaveShaper, EachInstanceUsesItsOwnDriveAndClipLevelAlsoAfterARestore)
{
    // "Dist" at 0.7 in: HCLIP gives 0.5, then fexp; 0.9172759 (1 - e^-0.5 g) / (1 - e^-g).
    const auto expectedAt = [] (float g) { return 0.9172759f * (1.0f - std::exp (-0.5f * g)) / (1.0f - std::exp (-g)); };

    ShaperRig first (Style::dist, 3.0f, 0.5f, 1.0f);
    ShaperRig second (Style::dist, 15.0f, 0.5f, 1.0f);
    first.tree.set (ShaperIds::waveShaperGain.id, 3.0f);   // set last: must not reach the second instance

    EXPECT_NEAR (first.settledOutput (0.7f), expectedAt (3.0f), 1.0e-5f);
    EXPECT_NEAR (second.settledOutput (0.7f), expectedAt (15.0f), 1.0e-5f);

    // A fresh instance starts from its own parameters' defaults, whatever another one set.
    ShaperRig fresh (Style::dist, ShaperIds::waveShaperGain.defaultValue, ShaperIds::waveShaperClipper.defaultValue, 1.0f);
    EXPECT_NEAR (fresh.settledOutput (0.7f), expectedAt (ShaperIds::waveShaperGain.defaultValue), 1.0e-5f);

    // Restoring the first instance's state carries its drive over.
    second.tree.apvts.replaceState (first.tree.apvts.copyState());
    EXPECT_NEAR (second.settledOutput (0.7f), expectedAt (3.0f), 1.0e-5f);
}

TEST (WaveShaper, ZeroDriveStaysFiniteInEveryStyle)
{
    for (auto style : { Style::tape, Style::xformer, Style::tube, Style::dist })
    {
        SCOPED_TRACE ("style " + std::to_string ((int) style));
        ShaperRig rig (style, 0.0f, ShaperIds::waveShaperClipper.min, ShaperIds::waveShaperDryWet.max);
        test::ParameterTreeRig::prepare (rig.shapers, test::sampleRate, test::blockSize);

        auto buffer = test::noise (9600, 2, 1.0f, 13);
        test::ParameterTreeRig::run (rig.shapers, buffer, test::blockSize);

        EXPECT_TRUE (test::isFinite (buffer));
    }
}

TEST (WaveShaper, BypassAndZeroDryWetAreExactlyTransparent)
{
    struct Case { const char* name; bool bypassed; float dryWet; };
    constexpr Case cases[] { { "bypassed at full drive", true, 20.0f }, { "dry/wet 0", false, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ShaperRig rig (Style::tube, 15.0f, 0.5f, c.dryWet);
        rig.tree.set (ShaperIds::bypass.id, c.bypassed ? 1.0f : 0.0f);
        test::ParameterTreeRig::prepare (rig.shapers, test::sampleRate, test::blockSize);

        auto settle = test::noise (9600, 2, 0.5f, 14);   // past the 0.1 s fade-in of a new stage
        test::ParameterTreeRig::run (rig.shapers, settle, test::blockSize);

        const auto input = test::noise (9600, 2, 0.5f, 15);
        auto output = input;
        test::ParameterTreeRig::run (rig.shapers, output, test::blockSize);

        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }
}
