#include "ParameterTreeRig.h"
#include "TestSignals.h"

#include "dsp/DCBlocker.h"
#include "dsp/FlutterProcess.h"
#include "dsp/WowFlutterProcessor.h"
#include "dsp/WowProcess.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
namespace Ids = Config::Wow;

struct WowSetting
{
    juce::String id;
    float value;
};

constexpr double sampleRates[] { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };

/** One seed for the wow's jitter and drift, so every run draws the same sequence. */
constexpr juce::int64 testSeed = 1234;

/** Modulation without randomness: no drift jitter, no drift noise. */
const std::vector<WowSetting> repeatable { { Ids::wowDrift.id, 0.0f }, { Ids::wowVariance.id, 0.0f } };

struct WowRig
{
    explicit WowRig (const std::vector<WowSetting>& settings = {})
    {
        unit.setSeed (testSeed);
        set (repeatable);
        set (settings);
    }

    void set (const std::vector<WowSetting>& settings)
    {
        for (const auto& [id, value] : settings)
            tree.set (id, value);
    }

    void prepare (double rate = test::sampleRate, int maximumBlock = test::blockSize, int channels = 2)
    {
        test::ParameterTreeRig::prepare (unit, rate, maximumBlock, channels);
    }

    test::ParameterTreeRig tree;
    WowFlutterProcessor unit { tree.apvts };
};

/** The delay of one channel's modulation in samples over numSamples, run in
    512-sample blocks the way the unit runs it. */
template <typename Process, typename PrepareBlock>
std::vector<double> delayInSamples (Process& process, PrepareBlock&& prepareBlock, int channel, int numSamples, double rate,
                                    float offsetMs = 0.0f)
{
    std::vector<double> delay;
    std::vector<float> ms ((size_t) test::blockSize);

    for (int start = 0; start < numSamples; start += test::blockSize)
    {
        const auto length = std::min (test::blockSize, numSamples - start);
        prepareBlock (length);

        for (int c = 0; c < 2; ++c)
        {
            std::fill (ms.begin(), ms.end(), 0.0f);
            process.process (c, ms.data(), length);

            if (c == channel)
                for (int i = 0; i < length; ++i)
                    delay.push_back (((double) ms[(size_t) i] + offsetMs) * rate / 1000.0);
        }
    }

    return delay;
}

double amplitudeAt (const std::vector<double>& x, size_t start, size_t length, double frequency, double rate)
{
    std::complex<double> sum;
    for (size_t i = 0; i < length; ++i)
        sum += x[start + i] * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency * (double) i / rate);
    return 2.0 * std::abs (sum) / (double) length;
}

double mean (const std::vector<double>& x, size_t start, size_t length)
{
    double sum = 0.0;
    for (size_t i = 0; i < length; ++i)
        sum += x[start + i];
    return sum / (double) length;
}

int peakIndex (const juce::AudioBuffer<float>& buffer, int channel)
{
    const auto* samples = buffer.getReadPointer (channel);
    return (int) std::distance (samples, std::max_element (samples, samples + buffer.getNumSamples(),
                                                           [] (float a, float b) { return std::abs (a) < std::abs (b); }));
}
} // namespace

//==============================================================================
TEST (FlutterProcess, ThreeComponentsAtOneTwoAndThreeTimesTheRateInSamplesAtEveryRate)
{
    // In samples the flutter is b (-230 cos (phi1) - 80 cos (phi2 + ...) - 99 cos (phi3 - ...)),
    // b = 0.36 x depth^1.5, at f = 0.1 x 1000^rate, 2f and 3f; the fixed part is 350 samples.
    struct Case { float rate; float depth; double frequency; };
    constexpr Case cases[] { { 1.0f / 3.0f, 1.0f, 1.0 }, { 2.0f / 3.0f, 0.5f, 10.0 }, { 1.0f, 0.77f, 100.0 } };

    for (const auto rate : sampleRates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, flutter at " + juce::String (c.frequency) + " Hz");
            FlutterProcess flutter;
            flutter.prepare ((float) rate, test::blockSize);

            const auto settle = (int) (0.1 * rate);   // past the 0.05 s depth ramp
            const auto window = (int) std::round (4.0 * rate);   // 4 s: whole periods of every component
            const auto delay = delayInSamples (flutter, [&] (int n) { flutter.prepareBlock (c.depth, c.rate, n); }, 1,
                                               settle + window, rate, flutter.getOffset());

            const auto b = 0.36 * std::pow ((double) c.depth, 1.5);
            EXPECT_NEAR (mean (delay, (size_t) settle, (size_t) window), 350.0, 0.01 * 230.0 * b);
            EXPECT_NEAR (amplitudeAt (delay, (size_t) settle, (size_t) window, c.frequency, rate), 230.0 * b, 0.01 * 230.0 * b);
            EXPECT_NEAR (amplitudeAt (delay, (size_t) settle, (size_t) window, 2.0 * c.frequency, rate), 80.0 * b, 0.01 * 230.0 * b);
            EXPECT_NEAR (amplitudeAt (delay, (size_t) settle, (size_t) window, 3.0 * c.frequency, rate), 99.0 * b, 0.01 * 230.0 * b);
        }
}

TEST (FlutterProcess, DepthHasAFloorAndRampsInOverFiftyMilliseconds)
{
    struct Case { float depth; float expected; };
    constexpr Case cases[] { { 0.0f, 0.001f }, { 1.0f, 0.36f }, { 0.25f, 0.045f } };   // 0.36 x 0.25^1.5
    for (const auto& c : cases)
        EXPECT_NEAR (FlutterProcess::depthTarget (c.depth), c.expected, 1.0e-6f);

    // From the floor to full depth multiplicatively over 2400 samples at 48 kHz: half-way
    // the depth is 0.001 x 360^0.5 = 0.019, a twentieth of full (a linear ramp would give half).
    FlutterProcess flutter;
    flutter.prepare (48000.0f, test::blockSize);
    const auto delay = delayInSamples (flutter, [&] (int n) { flutter.prepareBlock (1.0f, 1.0f, n); }, 0, 4800, 48000.0);
    const auto swing = [&] (size_t from) { return amplitudeAt (delay, from, 480, 100.0, 48000.0); };   // one 100 Hz period

    const auto full = 230.0 * 0.36;
    EXPECT_NEAR (swing (4000), full, 1.0);
    EXPECT_GT (swing (960) / full, 0.03);
    EXPECT_LT (swing (960) / full, 0.09);
}

TEST (WowProcess, SwingsByAThousandTimesTheDepthCubedAtTheWowRateAtEveryRate)
{
    // Second channel: its drift starts at 0 and, without variance, stays there, so the
    // delay is 1000 a (1 + cos (2 pi f t)) samples with a = depth^3, f = 4.5^rate - 1.
    struct Case { float rate; float depth; double frequency; };
    const Case cases[] { { 1.0f, 0.8f, 3.5 }, { (float) (std::log (2.0) / std::log (4.5)), 1.0f, 1.0 } };

    for (const auto rate : sampleRates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, wow at " + juce::String (c.frequency) + " Hz");
            WowProcess wow;
            wow.prepare ((float) rate, test::blockSize);

            const auto settle = (int) (0.1 * rate);
            const auto window = (int) std::round (2.0 * rate);
            const auto delay = delayInSamples (wow, [&] (int n) { wow.prepareBlock (c.depth, c.rate, 0.0f, 0.0f, n); }, 1,
                                               settle + window, rate);

            const auto a = std::pow ((double) c.depth, 3.0);
            EXPECT_NEAR (mean (delay, (size_t) settle, (size_t) window), 1000.0 * a, 0.01 * 1000.0 * a);
            EXPECT_NEAR (amplitudeAt (delay, (size_t) settle, (size_t) window, c.frequency, rate), 1000.0 * a, 0.01 * 1000.0 * a);
            EXPECT_NEAR (*std::max_element (delay.begin() + settle, delay.end()), 2000.0 * a, 0.01 * 1000.0 * a);
        }
}

TEST (WowProcess, DriftRaisesTheRateByUpToItsAmount)
{
    // Each block draws r in [0, 1): the rate is 3.5 (1 + r^1.25) Hz, 5.06 Hz on average.
    WowProcess wow;
    wow.setSeed (testSeed);
    wow.prepare (48000.0f, test::blockSize);
    const auto delay = delayInSamples (wow, [&] (int n) { wow.prepareBlock (1.0f, 1.0f, 1.0f, 0.0f, n); }, 1, 8 * 48000, 48000.0);

    auto upwardCrossings = 0;
    for (size_t i = 4800; i < delay.size(); ++i)
        upwardCrossings += (delay[i - 1] < 1000.0 && delay[i] >= 1000.0) ? 1 : 0;

    const auto averageRate = upwardCrossings / ((double) (delay.size() - 4800) / 48000.0);
    EXPECT_GT (averageRate, 4.6);
    EXPECT_LT (averageRate, 5.5);
}

TEST (WowProcess, DriftIsPulledTowardsTheVarianceAndStartsAtOneOnTheFirstChannel)
{
    // With the wow rate at 0 the cosine stays at 1, so the first channel's delay
    // is 1000 a (2 + d): d is pulled from 1 towards m = v^1.25 at theta = 1 + 20 m per second,
    // driven by noise of strength s = m x 0.707 / 2.33 per root second.
    struct Case { float variance; juce::int64 seed; };
    constexpr Case cases[] { { 0.0f, 1 }, { 0.5f, 2 }, { 0.5f, 3 }, { 1.0f, 4 }, { 1.0f, 5 } };
    constexpr double rate = 48000.0, t1 = 2.0, t2 = 4.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("variance " + juce::String (c.variance) + ", seed " + juce::String (c.seed));
        WowProcess wow;
        wow.setSeed (c.seed);
        wow.prepare ((float) rate, test::blockSize);
        const auto delay = delayInSamples (wow, [&] (int n) { wow.prepareBlock (1.0f, 0.0f, 0.0f, c.variance, n); }, 0,
                                           (int) (t2 * rate), rate);

        const auto m = std::pow ((double) c.variance, 1.25), theta = 1.0 + 20.0 * m;
        const auto expected = m + (1.0 - m) * (std::exp (-theta * t1) - std::exp (-theta * t2)) / (theta * (t2 - t1));
        const auto windowSamples = (size_t) ((t2 - t1) * rate);
        const auto drift = mean (delay, (size_t) (t1 * rate), windowSamples) / 1000.0 - 2.0;

        // The mean over a window of T = N / rate seconds strays from its expectation by
        // s / (theta sqrt (T)) (one standard error); allow four, plus the low-pass's lag.
        const auto s = m * std::sqrt (0.5) / 2.33;
        const auto standardError = s / (theta * std::sqrt ((double) windowSamples / rate));
        EXPECT_NEAR (drift, expected, 4.0 * standardError + 0.005);
    }
}

//==============================================================================
TEST (DCBlocker, FourthOrderButterworthHighPassAtFifteenHertz)
{
    struct Case { double frequency; };
    constexpr Case cases[] { { 5.0 }, { 15.0 }, { 30.0 }, { 1000.0 } };

    for (const auto rate : sampleRates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, tone at " + juce::String (c.frequency) + " Hz");
            DCBlocker blocker;
            blocker.sampleRate = (float) rate;
            blocker.calcCoefs (15.0f);

            const auto length = (int) (3.0 * rate);
            auto buffer = test::sine (c.frequency, 1.0f, length, 1, rate);
            blocker.process (buffer.getWritePointer (0), length);

            // |H| = 1 / sqrt (1 + (15 / f)^8), measured over the last second (whole periods).
            const auto expected = 1.0 / std::sqrt (1.0 + std::pow (15.0 / c.frequency, 8.0));
            const auto measured = test::amplitudeAt (buffer, 0, length - (int) rate, (int) rate, c.frequency, rate);
            EXPECT_NEAR (measured, expected, 0.02 * expected + 1.0e-4);
        }
}

TEST (DCBlocker, RemovesAConstantOffset)
{
    DCBlocker blocker;
    blocker.sampleRate = 44100.0f;
    blocker.calcCoefs (15.0f);

    std::vector<float> samples (44100, 0.5f);
    blocker.process (samples.data(), (int) samples.size());
    EXPECT_LT (std::abs (samples.back()), 1.0e-4f);
}

//==============================================================================
TEST (WowFlutter, WetSignalLagsByTheFixedAndTheModulatedDelayAtEveryRate)
{
    // Depths at their floor, wow rate 0, flutter 0.1 Hz: 37 + 350 + 0.001 x 1000 x (2 + d)
    // - 0.27 samples of flutter, with d between 0 and 1 (0 on the second channel).
    for (const auto rate : sampleRates)
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        WowRig rig ({ { Ids::wowMix.id, 1.0f }, { Ids::wowDepth.id, 0.0f }, { Ids::flutterDepth.id, 0.0f },
                      { Ids::wowRate.id, 0.0f }, { Ids::flutterRate.id, 0.0f } });
        rig.prepare (rate);

        juce::AudioBuffer<float> buffer (2, 2048);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        test::ParameterTreeRig::run (rig.unit, buffer, test::blockSize);

        EXPECT_EQ (peakIndex (buffer, 1), 389);
        EXPECT_GE (peakIndex (buffer, 0), 389);
        EXPECT_LE (peakIndex (buffer, 0), 390);
        EXPECT_GT (std::abs (buffer.getSample (1, 389)), 0.5f);
    }
}

TEST (WowFlutter, BypassAndMixZeroAreExactlyTransparent)
{
    struct Case { const char* name; std::vector<WowSetting> settings; };
    const Case cases[] {
        { "bypassed", { { Ids::bypass.id, 1.0f }, { Ids::wowMix.id, 1.0f }, { Ids::wowDepth.id, 1.0f } } },
        { "mix 0 (the default)", { { Ids::wowDepth.id, 1.0f }, { Ids::flutterDepth.id, 1.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WowRig rig (c.settings);
        rig.prepare();

        const auto input = test::noise (48000, 2, 0.5f, 31);
        auto output = input;
        test::ParameterTreeRig::run (rig.unit, output, test::blockSize);

        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }
}

TEST (WowFlutter, BypassFadesOutThenFreezesTheModulationUntilSwitchedOff)
{
    const std::vector<WowSetting> settings { { Ids::wowMix.id, 0.8f }, { Ids::wowDepth.id, 0.6f }, { Ids::wowRate.id, 0.7f },
                                          { Ids::flutterDepth.id, 0.7f }, { Ids::flutterRate.id, 0.5f } };
    WowRig straight (settings), briefly (settings), longer (settings);
    for (auto* rig : { &straight, &briefly, &longer })
        rig->prepare();

    const auto first = test::noise (24000, 2, 0.5f, 32), second = test::noise (24000, 2, 0.5f, 33);
    auto a1 = first;
    test::ParameterTreeRig::run (straight.unit, a1, test::blockSize);

    // Bypassed for two different lengths of time: once the fade-out has
    // ended nothing moves, so both come back in the same state.
    const auto fade = (int) std::floor (WowFlutterProcessor::mixRampSeconds * test::sampleRate);
    juce::AudioBuffer<float> resumed[2];
    int index = 0;

    for (auto [rig, bypassedSamples] : { std::pair { &briefly, 10000 }, std::pair { &longer, 30000 } })
    {
        auto b1 = first;
        test::ParameterTreeRig::run (rig->unit, b1, test::blockSize);
        EXPECT_EQ (test::maxAbsDifference (b1, a1), 0.0f);

        rig->set ({ { Ids::bypass.id, 1.0f } });
        auto whileBypassed = test::noise (bypassedSamples, 2, 0.5f, 34);
        const auto untouched = whileBypassed;
        test::ParameterTreeRig::run (rig->unit, whileBypassed, test::blockSize);

        // The fade-out blends to the untouched block; after it the block is left exactly as it was.
        const auto settledFrom = (fade / test::blockSize + 1) * test::blockSize;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = settledFrom; i < bypassedSamples; ++i)
                ASSERT_EQ (whileBypassed.getSample (channel, i), untouched.getSample (channel, i)) << i;

        rig->set ({ { Ids::bypass.id, 0.0f } });
        resumed[index] = second;
        test::ParameterTreeRig::run (rig->unit, resumed[index++], test::blockSize);
    }

    EXPECT_EQ (test::maxAbsDifference (resumed[0], resumed[1]), 0.0f);

    // Switched off, it starts from the dry block and the wobble comes back.
    EXPECT_EQ (resumed[0].getSample (0, 0), second.getSample (0, 0));
    EXPECT_GT (test::maxAbsDifference (resumed[0], second), 0.1f);
}

TEST (WowFlutter, MonoRunsTheFirstChannelsModulation)
{
    const std::vector<WowSetting> settings { { Ids::wowMix.id, 1.0f }, { Ids::wowDepth.id, 0.5f }, { Ids::flutterDepth.id, 0.9f } };
    WowRig mono (settings), stereo (settings);
    mono.prepare (44100.0, test::blockSize, 1);
    stereo.prepare (44100.0, test::blockSize, 2);

    const auto input = test::noise (20000, 2, 0.5f, 35);
    juce::AudioBuffer<float> monoBuffer (1, input.getNumSamples());
    monoBuffer.copyFrom (0, 0, input, 0, 0, input.getNumSamples());
    auto stereoBuffer = input;

    test::ParameterTreeRig::run (mono.unit, monoBuffer, test::blockSize);
    test::ParameterTreeRig::run (stereo.unit, stereoBuffer, test::blockSize);

    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_EQ (monoBuffer.getSample (0, i), stereoBuffer.getSample (0, i)) << "sample " << i;
}

TEST (WowFlutter, BlockLengthsGiveTheSameOutputAsOneLongBlock)
{
    // Settings are read once per block, so the comparison holds with constant settings and no randomness.
    const std::vector<WowSetting> settings { { Ids::wowMix.id, 0.5f }, { Ids::wowDepth.id, 0.7f }, { Ids::flutterDepth.id, 0.4f } };
    WowRig whole (settings), pieces (settings);
    whole.prepare (48000.0, 4096);
    pieces.prepare (48000.0, 4096);

    const auto input = test::sine (200.0, 0.5f, 4096 * 3);
    auto wholeOutput = input, piecesOutput = input;
    test::ParameterTreeRig::run (whole.unit, wholeOutput, 4096);
    test::ParameterTreeRig::run (pieces.unit, piecesOutput, 64);

    EXPECT_LT (test::maxAbsDifference (wholeOutput, piecesOutput), 1.0e-4f);
    EXPECT_GT (test::maxAbsDifference (wholeOutput, input), 0.1f);
}

TEST (WowFlutter, ExtremeSettingsStayFinite)
{
    for (const auto rate : { 8000.0, 192000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        WowRig rig ({ { Ids::wowMix.id, 1.0f }, { Ids::wowDepth.id, 1.0f }, { Ids::wowRate.id, 1.0f }, { Ids::wowDrift.id, 1.0f },
                      { Ids::wowVariance.id, 1.0f }, { Ids::flutterDepth.id, 1.0f }, { Ids::flutterRate.id, 1.0f } });
        rig.prepare (rate, 4096);

        auto buffer = test::noise ((int) rate * 2, 2, 1.0f, 37);
        for (const auto length : { 4096, 1, 333 })
            test::ParameterTreeRig::run (rig.unit, buffer, length);

        EXPECT_TRUE (test::isFinite (buffer));
        EXPECT_LT (test::rms (buffer, 0), 2.0f);
    }
}

