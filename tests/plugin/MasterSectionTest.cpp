#include "TestSignals.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Settings = std::vector<std::pair<const char*, float>>;

/** The master section with every optional stage off: gains and the output mix only.
    The pumper is the one unit that works at its defaults, so it is bypassed too. */
const Settings plainStages { { "eqBypass", 0.0f }, { "compBypass", 0.0f }, { "stereoBypass", 0.0f }, { "pumperBypass", 1.0f } };

/** Steady-state gain in dB of a sine through a processor with the given settings. */
float sineGainDecibels (const Settings& settings, double frequency = 1000.0, float amplitude = 0.1f,
                        double rate = test::sampleRate)
{
    auto processor = test::preparedProcessor (rate);
    for (auto [id, value] : settings)
        test::setParameter (*processor, id, value);

    const auto length = (int) rate; // one second: ramps and filters have settled by the second half
    auto buffer = test::sine (frequency, amplitude, length, 2, rate);
    const auto input = test::rms (buffer, 0, length / 2);
    test::process (*processor, buffer);
    return test::decibels (test::rms (buffer, 0, length / 2) / input);
}

Settings with (Settings settings, std::initializer_list<std::pair<const char*, float>> more)
{
    settings.insert (settings.end(), more.begin(), more.end());
    return settings;
}
} // namespace

TEST (MasterSection, GainsApplyTheirDecibelsOnce)
{
    struct Case { const char* id; float decibels; };
    for (auto [id, dB] : { Case { "inputGain", 6.0f }, Case { "inputGain", -12.0f }, Case { "inputGain", 12.0f },
                           Case { "outputGain", 6.0f }, Case { "outputGain", -12.0f } })
        EXPECT_NEAR (sineGainDecibels (with (plainStages, { { id, dB } })), dB, 0.01f) << id << " " << dB;

    EXPECT_NEAR (sineGainDecibels (with (plainStages, { { "inputGain", 6.0f }, { "outputGain", -12.0f } })), -6.0f, 0.01f);
}

TEST (MasterSection, EqStagesShapeTheSpectrumOnlyWhenSwitchedOn)
{
    struct Case { const char* name; Settings settings; double frequency; float expectedDecibels; };
    const Case cases[] {
        { "low-pass at its cut-off", { { "lowpassFrequency", 1000.0f } }, 1000.0, -3.01f },
        { "low-pass switched off", { { "lowpassFrequency", 1000.0f }, { "eqBypass", 0.0f } }, 1000.0, 0.0f },
        { "high-pass at its cut-off", { { "highpassFrequency", 200.0f } }, 200.0, -3.01f },
        { "peak boost", { { "peakFreq", 1000.0f }, { "peakQ", 1.0f }, { "peakGain", 12.0f } }, 1000.0, 12.0f },
        { "peak cut", { { "peakFreq", 1000.0f }, { "peakQ", 1.0f }, { "peakGain", -9.0f } }, 1000.0, -9.0f },
        { "defaults flat in the midrange", {}, 1500.0, 0.0f },
    };

    for (const auto& c : cases)
    {
        // Keep the compressor out, and let the other filters stay far from the test frequency.
        auto settings = with (c.settings, { { "compBypass", 0.0f }, { "stereoBypass", 0.0f } });
        EXPECT_NEAR (sineGainDecibels (settings, c.frequency), c.expectedDecibels, 0.1f) << c.name;
    }
}

TEST (MasterSection, CompressorThresholdIsTenDecibelsMinusTheAmount)
{
    // A constant input settles the compressor's peak detector on the input
    // itself, so the gain is exactly (level / threshold)^(1/ratio - 1).
    struct Case { float amount; float expectedGain; };
    for (auto [amount, expectedGain] : { Case { 0.0f, 1.0f },                                    // +10 dB: 0.5 is below
                                         Case { 20.0f, std::pow (0.5f / 0.316228f, -0.75f) },   // -10 dB
                                         Case { 50.0f, std::pow (0.5f / 0.01f, -0.75f) } })     // -40 dB
    {
        auto processor = test::preparedProcessor();
        test::setParameter (*processor, "eqBypass", 0.0f);
        test::setParameter (*processor, "stereoBypass", 0.0f);
        test::setParameter (*processor, "compressor", amount);

        auto buffer = test::constant (0.5f, 24000);
        test::process (*processor, buffer);
        EXPECT_NEAR (buffer.getSample (0, 23999), 0.5f * expectedGain, 1.0e-3f) << "amount " << amount;
    }
}

TEST (MasterSection, CompressorAmountChangedOnAnotherThreadAppliesByTheNextBlock)
{
    auto processor = test::preparedProcessor();
    test::setParameter (*processor, "eqBypass", 0.0f);
    test::setParameter (*processor, "stereoBypass", 0.0f);

    auto settle = test::constant (0.5f, 24000);
    test::process (*processor, settle);
    ASSERT_NEAR (settle.getSample (0, 23999), 0.5f, 1.0e-4f);

    std::thread ([&] { test::setParameter (*processor, "compressor", 50.0f); }).join();

    auto after = test::constant (0.5f, 24000);
    test::process (*processor, after);
    EXPECT_NEAR (after.getSample (0, 23999), 0.5f * std::pow (50.0f, -0.75f), 1.0e-3f);
}

TEST (MasterSection, OutputMixBlendsTheDryInputLinearly)
{
    struct Case { float mix; float expectedGain; };
    // Wet path: +12 dB input gain (x3.981); the dry path is the untouched input.
    for (auto [mix, expectedGain] : { Case { 0.0f, 1.0f }, Case { 1.0f, 3.98107f }, Case { 0.5f, 0.5f + 0.5f * 3.98107f },
                                      Case { 0.25f, 0.75f + 0.25f * 3.98107f } })
    {
        const auto settings = with (plainStages, { { "inputGain", 12.0f }, { "outputDryWet", mix } });
        EXPECT_NEAR (sineGainDecibels (settings), test::decibels (expectedGain), 0.01f) << "mix " << mix;
    }

    // With the mix at 0 nothing of the wet path is heard, EQ and compressor included.
    EXPECT_NEAR (sineGainDecibels ({ { "outputDryWet", 0.0f }, { "inputGain", 12.0f }, { "compressor", 50.0f },
                                     { "lowpassFrequency", 500.0f }, { "stereoBypass", 0.0f } }),
                 0.0f, 0.01f);
}

TEST (MasterSection, MasterBypassPassesTheBlockUntouched)
{
    // Switched on before the processor is prepared, the bypass has no fade to make.
    auto processor = std::make_unique<VentriskAudioProcessor>();
    test::setParameter (*processor, "inputGain", 12.0f);
    test::setParameter (*processor, "masterBypass", 1.0f);
    processor->setRateAndBufferSizeDetails (test::sampleRate, test::blockSize);
    processor->prepareToPlay (test::sampleRate, test::blockSize);

    auto buffer = test::noise (4096, 2, 1.0f, 3);
    buffer.setSample (1, 100, std::numeric_limits<float>::quiet_NaN());
    const auto input = buffer;
    test::process (*processor, buffer);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (i != 100 || channel != 1)
            {
                ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i)) << channel << ":" << i;
            }
        }
    EXPECT_TRUE (std::isnan (buffer.getSample (1, 100)));
    EXPECT_EQ (processor->outputLevelLeft().load(), 0.0f) << "the meters keep their values";
}

TEST (MasterSection, LevelFollowersJumpUpAndFallWithATenthOfASecondTimeConstant)
{
    for (int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels == 1 ? "mono" : "stereo");
        auto processor = test::preparedProcessor (test::sampleRate, test::blockSize, channels);
        for (auto [id, value] : plainStages)
            test::setParameter (*processor, id, value);

        // Past the gain stages' fade-in after preparation, a sample of 0.5 reads as level 1.
        auto loud = test::constant (0.5f, 4800, channels);
        test::process (*processor, loud);
        EXPECT_FLOAT_EQ (processor->outputLevelLeft().load(), 1.0f);
        EXPECT_FLOAT_EQ (processor->outputLevelRight().load(), channels == 2 ? 1.0f : 0.0f);

        // 0.1 s of silence: the level falls to 1/e.
        juce::AudioBuffer<float> silence (channels, (int) (0.1 * test::sampleRate));
        silence.clear();
        test::process (*processor, silence);
        EXPECT_NEAR (processor->outputLevelLeft().load(), std::exp (-1.0f), 1.0e-3f);

        // One sample of 0.5 lifts it back to 1 at once.
        auto click = test::constant (0.5f, 1, channels);
        test::process (*processor, click);
        EXPECT_FLOAT_EQ (processor->outputLevelLeft().load(), 1.0f);
    }
}

TEST (MasterSection, TransportComesFromThePlayHeadOrDefaults)
{
    struct FixedPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (93.0);
            info.setPpqPosition (17.5);
            info.setIsPlaying (true);
            return info;
        }
    } playHead;

    auto processor = test::preparedProcessor();
    auto buffer = test::sine (440.0, 0.1f, 512);

    processor->setPlayHead (&playHead);
    test::process (*processor, buffer);
    EXPECT_EQ (processor->getBpm(), 93.0);
    // The block started at 17.5 quarter notes; the clock now stands at its end.
    EXPECT_FLOAT_EQ (processor->getPpqPosition(), (float) (17.5 + 512.0 / test::sampleRate * 93.0 / 60.0));
    EXPECT_TRUE (processor->getIsPlaying());

    processor->setPlayHead (nullptr);
    test::process (*processor, buffer);
    EXPECT_EQ (processor->getBpm(), 120.0);
    EXPECT_EQ (processor->getPpqPosition(), 0.0f);
    EXPECT_FALSE (processor->getIsPlaying());
}

TEST (MasterSection, LowSampleRatesWithTheDefaultLowPassStayFinite)
{
    for (auto rate : { 8000.0, 22050.0, 32000.0 })
    {
        auto processor = test::preparedProcessor (rate);
        auto buffer = test::noise ((int) rate, 2, 0.5f, 11);
        test::process (*processor, buffer);

        SCOPED_TRACE (rate);
        EXPECT_TRUE (test::isFinite (buffer));
        EXPECT_GT (test::rms (buffer, 0), 0.05f) << "the signal still passes";
    }
}

//==============================================================================
namespace
{
/** Left and right differ, so that the stereo expander is heard too. */
juce::AudioBuffer<float> stereoInput (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, 0.3f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / test::sampleRate));
        buffer.setSample (1, i, 0.2f * (float) std::sin (juce::MathConstants<double>::twoPi * 660.0 * i / test::sampleRate));
    }
    return buffer;
}

/** The input through a processor that starts at one set of settings and
    changes to another at changeFrame (or never, when changeFrame is 0). */
juce::AudioBuffer<float> renderWithChange (const Settings& from, const Settings& to, int changeFrame, int numSamples)
{
    auto processor = test::preparedProcessor();
    for (auto [id, value] : from)
        test::setParameter (*processor, id, value);

    auto buffer = stereoInput (numSamples);
    juce::AudioBuffer<float> before (buffer.getArrayOfWritePointers(), 2, 0, changeFrame);
    juce::AudioBuffer<float> after (buffer.getArrayOfWritePointers(), 2, changeFrame, numSamples - changeFrame);
    test::process (*processor, before);
    for (auto [id, value] : to)
        test::setParameter (*processor, id, value);
    test::process (*processor, after);
    return buffer;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start)
{
    auto largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = start; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest;
}

Settings joined (Settings settings, const Settings& more)
{
    settings.insert (settings.end(), more.begin(), more.end());
    return settings;
}

/** The free-running pumper is out of the way, so that only the master section
    differs. The high-pass sits at 500 Hz: at 20 Hz its single-precision state
    keeps a rounding residue of its own past of about 1e-4, which any different
    history leaves (a start-up as much as a fade), and which would hide what is
    compared here. */
const Settings quietBase { { "pumperBypass", 1.0f }, { "highpassFrequency", 500.0f } };
} // namespace

TEST (MasterSection, AfterAGlideOrAFadeTheOutputIsThatOfTheNewSettings)
{
    struct Case { const char* name; Settings from, to; };
    const Case cases[] {
        { "low-pass", { { "lowpassFrequency", 20000.0f } }, { { "lowpassFrequency", 1000.0f } } },
        { "high-pass", { { "highpassFrequency", 20.0f } }, { { "highpassFrequency", 500.0f } } },
        { "peak gain", { { "peakFreq", 500.0f }, { "peakGain", 0.0f } }, { { "peakGain", 15.0f } } },
        { "peak frequency and Q", { { "peakGain", -9.0f }, { "peakFreq", 60.0f }, { "peakQ", 1.0f } },
          { { "peakFreq", 600.0f }, { "peakQ", 0.05f } } },
        { "compressor amount", { { "compressor", 25.0f } }, { { "compressor", 50.0f } } },
        { "stereo width", { { "stereoWidth", 1.0f } }, { { "stereoWidth", 5.0f } } },
        { "EQ off", { { "lowpassFrequency", 1000.0f } }, { { "eqBypass", 0.0f } } },
        { "EQ on", { { "lowpassFrequency", 1000.0f }, { "eqBypass", 0.0f } }, { { "eqBypass", 1.0f } } },
        { "compressor off", { { "compressor", 40.0f } }, { { "compBypass", 0.0f } } },
        { "compressor on", { { "compressor", 40.0f }, { "compBypass", 0.0f } }, { { "compBypass", 1.0f } } },
        { "expander off", {}, { { "stereoBypass", 0.0f } } },
        { "expander on", { { "stereoBypass", 0.0f } }, { { "stereoBypass", 1.0f } } },
        { "master bypass off", { { "masterBypass", 1.0f }, { "inputGain", 6.0f } }, { { "masterBypass", 0.0f } } },
        { "several at once", {}, { { "lowpassFrequency", 3000.0f }, { "peakGain", 6.0f }, { "compressor", 30.0f },
                                   { "stereoWidth", 2.0f }, { "eqBypass", 0.0f } } },
    };

    const auto change = (int) (0.5 * test::sampleRate) + 100;   // inside a block
    const auto length = (int) (1.5 * test::sampleRate);
    const auto compareFrom = length - (int) (0.25 * test::sampleRate);

    for (const auto& c : cases)
    {
        const auto start = joined (quietBase, c.from);
        const auto changed = renderWithChange (start, c.to, change, length);
        const auto fromTheStart = renderWithChange (joined (start, c.to), {}, change, length);
        EXPECT_LE (largestDifference (changed, fromTheStart, compareFrom), 1.0e-5f) << c.name;
    }
}

TEST (MasterSection, SwitchedOffStagesAndTheMasterBypassNullToTheBitOnceFaded)
{
    const Settings active { { "pumperBypass", 1.0f }, { "inputGain", 3.0f }, { "compressor", 30.0f },
                            { "peakGain", 6.0f }, { "stereoWidth", 4.0f } };
    const Settings allOff { { "eqBypass", 0.0f }, { "compBypass", 0.0f }, { "stereoBypass", 0.0f } };

    // Once the 20 ms fades are over, only the input gain, output gain and mix are left, exactly.
    const auto change = (int) (0.25 * test::sampleRate) + 7;
    const auto length = (int) (0.5 * test::sampleRate);
    const auto faded = change + (int) (0.02 * test::sampleRate) + 1;
    auto switchedOff = renderWithChange (active, allOff, change, length);
    auto offFromTheStart = renderWithChange (joined (active, allOff), {}, change, length);
    EXPECT_EQ (largestDifference (switchedOff, offFromTheStart, faded), 0.0f);

    // The master bypass leaves the input itself.
    auto bypassed = renderWithChange (active, { { "masterBypass", 1.0f } }, change, length);
    EXPECT_EQ (largestDifference (bypassed, stereoInput (length), faded), 0.0f);
    EXPECT_GT (largestDifference (bypassed, stereoInput (length), change), 0.01f) << "it faded from the processed signal";
}
