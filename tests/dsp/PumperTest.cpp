#include "ParameterTreeRig.h"
#include "TestSignals.h"

#include "dsp/Pumper.h"
#include "dsp/SingleFifo.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
namespace PumperIds = Config::Pumper;

enum SyncChoice { quarter = 0, half = 1, bar = 2, twoBars = 3 };

/** Settings whose gain sits exactly at 1 - depth only at the start of each cycle:
    the attack holds 0 up to theta = 0.617, the release stays above 0 until the cycle ends. */
const std::vector<test::Setting> markedCycleStart { { PumperIds::pumperAttackStart.id, 0.5f }, { PumperIds::pumperAttackEnd.id, 1.0f },
                                                    { PumperIds::pumperReleaseStart.id, 1.0f }, { PumperIds::pumperReleaseEnd.id, 1.0f },
                                                    { PumperIds::pumperMix.id, 1.0f } };

/** One pumper on a parameter tree, with a host transport the test drives. */
struct PumperRig
{
    explicit PumperRig (const std::vector<test::Setting>& settings = markedCycleStart)
    {
        set (settings);
    }

    void set (const std::vector<test::Setting>& settings)
    {
        for (const auto& [id, value] : settings)
            tree.set (id, value);
    }

    void prepare (double rate = test::sampleRate, int maximumBlock = test::blockSize, int channels = 2)
    {
        sampleRate = rate;
        preparedBlock = maximumBlock;
        test::ParameterTreeRig::prepare (pumper, rate, maximumBlock, channels);
    }

    /** Runs one block, records what reached the display and moves the transport on. */
    void runBlock (juce::dsp::AudioBlock<float> block)
    {
        ppqPosition = (float) hostPosition;
        pumper.process (juce::dsp::ProcessContextReplacing<float> (block));
        collectDisplay();

        if (isPlaying)
            hostPosition += (double) block.getNumSamples() / sampleRate * bpm / 60.0;
    }

    void run (juce::AudioBuffer<float>& buffer, int blockLength = test::blockSize)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        for (size_t start = 0; start < block.getNumSamples(); start += (size_t) blockLength)
            runBlock (block.getSubBlock (start, juce::jmin ((size_t) blockLength, block.getNumSamples() - start)));
    }

    void runSilence (int numSamples, int blockLength = test::blockSize)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        run (buffer, blockLength);
    }

    /** Depth ramps in over 20 ms from the first block: let it settle with the
        transport stopped. What it displays stays in front of the later samples. */
    void settleDepth()
    {
        const auto wasPlaying = isPlaying;
        isPlaying = false;
        runSilence (settleLength, preparedBlock);
        isPlaying = wasPlaying;
    }

    static constexpr int settleLength = 2048;

    void collectDisplay()
    {
        auto& fifo = pumper.getDisplayFifo();
        for (; readIndex != fifo.writeIndex; readIndex = (readIndex + 1) % SingleFifo::bufferSize)
            display.push_back (fifo.buffer[(size_t) readIndex]);
    }

    test::ParameterTreeRig tree;
    double bpm = 120.0;
    float ppqPosition = 0.0f;
    bool isPlaying = false;
    double hostPosition = 0.0;
    double sampleRate = test::sampleRate;
    int preparedBlock = test::blockSize;
    Processor::Pumper pumper { tree.apvts, bpm, ppqPosition, isPlaying };

    std::vector<float> display;
    int readIndex = 0;
};

/** Where the runs of the lowest display value begin after the first sample: the cycle starts, with markedCycleStart. */
std::vector<int> cycleStarts (const std::vector<float>& display)
{
    const auto lowest = *std::min_element (display.begin(), display.end());
    std::vector<int> starts;

    for (size_t i = 1; i < display.size(); ++i)
        if (display[i] == lowest && display[i - 1] != lowest)
            starts.push_back ((int) i);

    return starts;
}

std::vector<int> spacings (const std::vector<int>& starts)
{
    std::vector<int> result;
    for (size_t i = 1; i < starts.size(); ++i)
        result.push_back (starts[i] - starts[i - 1]);
    return result;
}

float maxAbsDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from, size_t to)
{
    auto largest = 0.0f;
    for (size_t i = from; i < to; ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));
    return largest;
}

//==============================================================================
/** The envelope of the pumper's segments, worked out in double precision from their formulas. */
double referenceEnvelope (double position, int cycleLength, double attackStart, double attackEnd, double attackBias,
                          double releaseStart, double releaseEnd, double releaseBias)
{
    const auto pi = juce::MathConstants<double>::pi, halfPi = pi / 2.0;
    const auto theta = position / cycleLength * pi;
    double sine, shaped, bias;

    if (position < (int) (0.5 * cycleLength))
    {
        const auto k = 1.0 / std::max (attackEnd - attackStart, 0.01);
        const auto s = attackStart * halfPi;
        const auto lo = (halfPi - halfPi / k) * s, hi = lo + halfPi / k;
        const auto angle = k * theta - (k - 1.0) * s * halfPi;
        sine = theta < lo ? 0.0 : theta > hi ? 1.0 : std::sin (angle);
        shaped = theta < lo ? 0.0 : theta > hi ? 1.0 : 1.0 - std::cos (angle);
        bias = attackBias;
    }
    else
    {
        const auto k = 1.0 / std::max (releaseEnd - releaseStart, 0.01);
        const auto lo = (halfPi - halfPi / k) * releaseStart + halfPi, hi = lo + halfPi / k;
        const auto angle = k * theta - (k - 1.0) * (releaseStart + 1.0) * halfPi;
        sine = theta < lo ? 1.0 : theta > hi ? 0.0 : std::sin (angle);
        shaped = theta < lo ? 1.0 : theta > hi ? 0.0 : 1.0 + std::cos (angle);
        bias = releaseBias;
    }

    return bias * shaped + (1.0 - bias) * sine;
}
} // namespace

//==============================================================================
TEST (Pumper, CyclesLastOnePeriodOfTheRateOrOneSyncDivision)
{
    struct Case { const char* name; double sampleRate; bool synced; float rate; int choice; double bpm; int blockLength; int expected; };
    const Case cases[] {
        { "free 2 Hz at 48 kHz", 48000.0, false, 2.0f, bar, 120.0, 512, 24000 },
        { "free 3 Hz at 44.1 kHz", 44100.0, false, 3.0f, bar, 120.0, 512, 14700 },
        { "free 20 Hz at 8 kHz, blocks of 1", 8000.0, false, 20.0f, bar, 120.0, 1, 400 },
        { "free 0.5 Hz at 96 kHz", 96000.0, false, 0.5f, bar, 120.0, 2048, 192000 },
        { "BAR at 120 bpm, 48 kHz", 48000.0, true, 2.0f, bar, 120.0, 512, 96000 },
        { "1/4 at 120 bpm, 44.1 kHz", 44100.0, true, 2.0f, quarter, 120.0, 441, 22050 },
        { "1/2 at 150 bpm, 96 kHz", 96000.0, true, 2.0f, half, 150.0, 512, 76800 },
        { "2 BARS at 100 bpm, 48 kHz", 48000.0, true, 2.0f, twoBars, 100.0, 67, 230400 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PumperRig rig;
        rig.set ({ { PumperIds::pumperSync.id, c.synced ? 1.0f : 0.0f }, { PumperIds::pumperRate.id, c.rate },
                   { PumperIds::pumperRateSync.id, (float) c.choice } });
        rig.bpm = c.bpm;
        rig.isPlaying = true;
        rig.prepare (c.sampleRate, c.blockLength);
        rig.settleDepth();

        rig.runSilence (3 * c.expected + 100, c.blockLength);

        // Counted after the settling, which held the depth ramp.
        const auto gaps = spacings (cycleStarts ({ rig.display.begin() + PumperRig::settleLength, rig.display.end() }));
        ASSERT_GE (gaps.size(), 2u);
        for (const auto gap : gaps)
            EXPECT_EQ (gap, c.expected);
    }
}

TEST (Pumper, SyncedCycleFollowsTheHostPosition)
{
    // BAR at 120 bpm and 48 kHz: 96000 samples per bar, 24000 per quarter note.
    struct Case { double startPosition; int firstStart; };
    constexpr Case cases[] {
        { 0.0, 0 },
        { 9.5, 60000 },    // (9.5 - 8) / 4 of the bar: position 36000 at the block start
        { 3.0, 24000 },
        { 17.25, 66000 },
        { -1.0, 24000 },   // pre-roll: the cycle starts on the bar line at 0
        { -6.5, 60000 },   // 1.5 quarter notes into the bar that starts at -8
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("host position " + juce::String (c.startPosition));
        PumperRig rig;
        rig.set ({ { PumperIds::pumperSync.id, 1.0f }, { PumperIds::pumperRateSync.id, (float) bar } });
        rig.prepare();
        rig.settleDepth();

        rig.isPlaying = true;
        rig.hostPosition = c.startPosition;
        rig.runSilence (200000);

        const auto starts = cycleStarts (rig.display);
        ASSERT_GE (starts.size(), 2u);
        EXPECT_EQ (starts[0] - PumperRig::settleLength, c.firstStart);
        EXPECT_EQ (starts[1] - PumperRig::settleLength, c.firstStart + 96000);
    }
}

TEST (Pumper, TempoChangeKeepsTheCycleLengthButNotTheBarPosition)
{
    PumperRig rig;
    rig.set ({ { PumperIds::pumperSync.id, 1.0f }, { PumperIds::pumperRateSync.id, (float) bar } });
    rig.isPlaying = true;
    rig.prepare();
    rig.settleDepth();
    rig.runSilence (96000);   // one bar at 120 bpm: the cycle is 96000 samples

    // At 60 bpm the bar lasts 192000 samples, but the cycle keeps its 96000:
    // each block starts at round (96000 x the fraction of the bar the host is at).
    rig.bpm = 60.0;
    rig.display.clear();
    const auto firstPosition = rig.hostPosition;
    constexpr int numBlocks = 600;
    rig.runSilence (numBlocks * test::blockSize);

    const auto depth = (double) PumperIds::pumperDepth.defaultValue;
    auto worst = 0.0;

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto position = firstPosition + block * test::blockSize / test::sampleRate;   // 1 quarter note per second
        const auto barFraction = position / 4.0 - std::floor (position / 4.0);
        const auto phase = std::round (96000.0 * barFraction);
        const auto expected = 1.0 - (1.0 - referenceEnvelope (phase, 96000, 0.5, 1.0, 0.5, 1.0, 1.0, 0.5)) * depth;
        worst = std::max (worst, std::abs (rig.display[(size_t) (block * test::blockSize)] - expected));
    }

    EXPECT_LT (worst, 2.0e-4);
}

TEST (Pumper, EnvelopeFollowsTheSegmentFormulasBetweenOneMinusDepthAndOne)
{
    struct Case { float attackStart, attackEnd, attackBias, releaseStart, releaseEnd, releaseBias, depth; };
    constexpr Case cases[] {
        { 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f },
        { 0.01f, 1.0f, 1.0f, 0.01f, 1.0f, 1.0f, 0.89f },    // 1 - cosine shapes, minimum gain 0.11
        { 0.01f, 1.0f, 0.01f, 0.3f, 0.6f, 0.01f, 0.99f },   // nearly the sine shapes
        { 0.4f, 0.4f, 0.7f, 0.8f, 0.8f, 0.2f, 0.01f },      // start = end: abrupt transitions (k = 100)
    };

    constexpr int cycle = 24000;   // 2 Hz at 48 kHz

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("depth " + juce::String (c.depth) + ", attack " + juce::String (c.attackStart) + ".." + juce::String (c.attackEnd));
        PumperRig rig ({ { PumperIds::pumperSync.id, 0.0f }, { PumperIds::pumperRate.id, 2.0f }, { PumperIds::pumperDepth.id, c.depth },
                         { PumperIds::pumperAttackStart.id, c.attackStart }, { PumperIds::pumperAttackEnd.id, c.attackEnd },
                         { PumperIds::pumperAttackBias.id, c.attackBias }, { PumperIds::pumperReleaseStart.id, c.releaseStart },
                         { PumperIds::pumperReleaseEnd.id, c.releaseEnd }, { PumperIds::pumperReleaseBias.id, c.releaseBias } });
        rig.prepare();
        rig.runSilence (2 * cycle);   // the free cycle starts at position 0 with the first block

        ASSERT_EQ (rig.display.size(), (size_t) (2 * cycle));
        auto lowest = 1.0f, highest = 0.0f;
        auto worst = 0.0;

        for (int position = 0; position < cycle; ++position)
        {
            const auto gain = rig.display[(size_t) (cycle + position)];
            const auto envelope = referenceEnvelope (position, cycle, c.attackStart, c.attackEnd, c.attackBias,
                                                     c.releaseStart, c.releaseEnd, c.releaseBias);
            worst = std::max (worst, std::abs (gain - (1.0 - (1.0 - envelope) * c.depth)));
            lowest = std::min (lowest, gain);
            highest = std::max (highest, gain);
        }

        EXPECT_LT (worst, 2.0e-4);
        EXPECT_NEAR (lowest, 1.0f - c.depth, 1.0e-6f);
        EXPECT_NEAR (highest, 1.0f, 1.0e-6f);
    }
}

TEST (Pumper, BandIsScaledByTheGainAtTheCycleStart)
{
    // At 960 Hz, a 4000-sample window holds 80 whole periods.
    constexpr double frequency = 960.0;
    constexpr int cycle = 24000, window = 4000;

    for (const auto depth : { 0.5f, 0.89f })
    {
        SCOPED_TRACE ("depth " + juce::String (depth));
        PumperRig rig;
        rig.set ({ { PumperIds::pumperSync.id, 0.0f }, { PumperIds::pumperRate.id, 2.0f }, { PumperIds::pumperDepth.id, depth } });
        rig.prepare();

        auto buffer = test::sine (frequency, 0.5f, 3 * cycle);
        rig.run (buffer);

        // Gain 1 - depth from the cycle start to theta = 0.617 (4700 samples), 1 from theta = 1.40 (10700) to 0.995 pi.
        const auto low = test::amplitudeAt (buffer, 0, 2 * cycle + 500, window, frequency, test::sampleRate) / 0.5;
        const auto high = test::amplitudeAt (buffer, 1, 2 * cycle + 12500, window, frequency, test::sampleRate) / 0.5;

        EXPECT_NEAR (low, test::bandSumGain (20.0, 20000.0, frequency, 1.0 - depth, test::sampleRate), 0.01);
        EXPECT_NEAR (high, test::bandSumGain (20.0, 20000.0, frequency, 1.0, test::sampleRate), 0.01);
    }
}

TEST (Pumper, SyncedPumpRestsWhileTheTransportIsStoppedAndWithoutTempo)
{
    struct Case { const char* name; bool synced; bool playing; double bpm; bool expectPumping; bool expectDisplay; };
    const Case cases[] {
        { "synced, stopped", true, false, 120.0, false, true },
        { "tempo 0", true, true, 0.0, false, false },
        { "negative tempo", false, true, -120.0, false, false },
        { "tempo not a number", true, true, std::numeric_limits<double>::quiet_NaN(), false, false },
        { "free, stopped: free pumping runs on", false, false, 120.0, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PumperRig rig;
        rig.set ({ { PumperIds::pumperSync.id, c.synced ? 1.0f : 0.0f }, { PumperIds::pumperRate.id, 4.0f } });
        rig.isPlaying = c.playing;
        rig.bpm = c.bpm;
        rig.prepare();

        // What the unit gives with the band's gain held at 1: the pumper at tempo 0.
        PumperRig reference;
        reference.set ({ { PumperIds::pumperSync.id, c.synced ? 1.0f : 0.0f }, { PumperIds::pumperRate.id, 4.0f } });
        reference.bpm = 0.0;
        reference.prepare();

        const auto input = test::noise (48000, 2, 0.5f, 21);
        auto output = input, unpumped = input;
        rig.run (output);
        reference.run (unpumped);

        EXPECT_EQ (rig.display.size(), c.expectDisplay ? 48000u : 0u);
        if (c.expectPumping)
        {
            EXPECT_GT (test::maxAbsDifference (output, unpumped), 0.1f);
            continue;
        }

        EXPECT_LT (test::maxAbsDifference (output, unpumped), 1.0e-6f);
        for (const auto value : rig.display)
            ASSERT_EQ (value, 1.0f);
    }
}

TEST (Pumper, BypassAndMixZeroAreExactlyTransparent)
{
    struct Case { const char* name; std::vector<test::Setting> settings; };
    const Case cases[] {
        { "bypassed", { { PumperIds::bypass.id, 1.0f }, { PumperIds::pumperMix.id, 1.0f }, { PumperIds::pumperDepth.id, 0.99f } } },
        { "mix 0", { { PumperIds::pumperMix.id, 0.0f }, { PumperIds::pumperDepth.id, 0.99f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PumperRig rig (c.settings);
        rig.isPlaying = true;
        rig.prepare();

        const auto input = test::noise (96000, 2, 0.5f, 22);
        auto output = input;
        rig.run (output);

        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }

    PumperRig bypassed ({ { PumperIds::bypass.id, 1.0f } });
    bypassed.isPlaying = true;
    bypassed.prepare();
    bypassed.runSilence (4096);
    EXPECT_TRUE (bypassed.display.empty()) << "a bypassed pumper writes nothing to the display";
}

TEST (Pumper, RateChangeCrossFadesAndQueuesASecondChange)
{
    // BAR, then 1/2 at block 40, then 1/4 at block 50: the first fade runs
    // blocks 40 to 140, the second starts when the first is adopted (141) and
    // runs to 241; from block 242 on the envelope is the 1/4 one alone. While
    // a fade runs the display shows the mean of the two envelopes, each on
    // its own grid of the host's bars.
    constexpr int changeBlock = 40, secondChangeBlock = 50, numBlocks = 400;

    PumperRig rig, barOnly, halfOnly, quarterOnly;
    const std::pair<PumperRig*, SyncChoice> rigs[] { { &rig, bar }, { &barOnly, bar }, { &halfOnly, half }, { &quarterOnly, quarter } };

    for (auto& [r, choice] : rigs)
    {
        r->set ({ { PumperIds::pumperSync.id, 1.0f }, { PumperIds::pumperRateSync.id, (float) choice } });
        r->isPlaying = true;
        r->prepare();
        r->runSilence (200 * test::blockSize);   // the first block's own fade is over
        r->display.clear();
    }

    for (int block = 0; block < numBlocks; ++block)
    {
        if (block == changeBlock)
            rig.set ({ { PumperIds::pumperRateSync.id, (float) half } });
        if (block == secondChangeBlock)
            rig.set ({ { PumperIds::pumperRateSync.id, (float) quarter } });

        for (auto& [r, choice] : rigs)
            r->runSilence (test::blockSize);
    }

    const auto at = [] (int block) { return (size_t) (block * test::blockSize); };
    const auto meanOf = [] (const PumperRig& a, const PumperRig& b)
    {
        std::vector<float> mean;
        for (size_t i = 0; i < a.display.size(); ++i)
            mean.push_back ((a.display[i] + b.display[i]) / 2.0f);
        return mean;
    };

    EXPECT_EQ (maxAbsDifference (rig.display, barOnly.display, 0, at (changeBlock)), 0.0f);
    EXPECT_EQ (maxAbsDifference (rig.display, meanOf (barOnly, halfOnly), at (changeBlock), at (141)), 0.0f);
    EXPECT_EQ (maxAbsDifference (rig.display, meanOf (halfOnly, quarterOnly), at (141), at (242)), 0.0f);
    EXPECT_EQ (maxAbsDifference (rig.display, quarterOnly.display, at (242), at (numBlocks)), 0.0f);
    EXPECT_GT (maxAbsDifference (rig.display, quarterOnly.display, at (141), at (242)), 0.05f) << "still fading from 1/2";
}

TEST (Pumper, SwitchingModesMidFadeEndsOnTheSyncGrid)
{
    // Sync switched on while a fade that began in free mode still runs: the
    // fade ends, then a further fade leads to the synced cycle on the host's grid.
    struct Case { const char* name; float firstRate; float secondRate; int syncBlock; };
    const Case cases[] {
        { "sync on during a free fade (5 Hz)", 2.0f, 5.0f, 5 },
        { "sync on during a free fade (20 Hz)", 2.0f, 20.0f, 60 },
        { "2 Hz to BAR (the same number), no fade running", 2.0f, 2.0f, 300 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PumperRig rig, reference;
        rig.set ({ { PumperIds::pumperSync.id, 0.0f }, { PumperIds::pumperRate.id, c.firstRate }, { PumperIds::pumperRateSync.id, (float) bar } });
        reference.set ({ { PumperIds::pumperSync.id, 1.0f }, { PumperIds::pumperRateSync.id, (float) bar } });

        for (auto* r : { &rig, &reference })
        {
            r->isPlaying = true;
            r->prepare();
            r->runSilence (200 * test::blockSize);   // the first block's own fade is over
            r->display.clear();
        }

        rig.set ({ { PumperIds::pumperRate.id, c.secondRate } });
        constexpr int numBlocks = 700;

        for (int block = 0; block < numBlocks; ++block)
        {
            if (block == c.syncBlock)
                rig.set ({ { PumperIds::pumperSync.id, 1.0f } });

            rig.runSilence (test::blockSize);
            reference.runSilence (test::blockSize);
        }

        for (const auto value : rig.display)
            ASSERT_TRUE (value >= 1.0f - PumperIds::pumperDepth.defaultValue - 1.0e-6f && value <= 1.0f + 1.0e-6f) << value;

        const auto tail = (size_t) ((numBlocks - 100) * test::blockSize);
        EXPECT_EQ (maxAbsDifference (rig.display, reference.display, tail, rig.display.size()), 0.0f);
    }
}

TEST (Pumper, OddTransportsAndFreshDefaultsStayFiniteAndInRange)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case { const char* name; bool synced; double bpm; double position; int choice; };
    const Case cases[] {
        { "fresh defaults, free (rate stored below its range)", false, 120.0, 0.0, bar },
        { "tiny tempo", true, 1.0e-9, 0.0, twoBars },
        { "huge tempo", true, 1.0e9, 3.0, quarter },
        { "huge tempo, free", false, 1.0e9, 3.0, quarter },
        { "infinite tempo", true, inf, 3.0, bar },
        { "pre-roll", true, 120.0, -7.3, twoBars },
        { "position not a number", true, 120.0, nan, bar },
        { "huge position", true, 120.0, 1.0e30, half },
        { "infinite position", true, 120.0, -inf, half },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PumperRig rig (std::vector<test::Setting> {});   // the layout's defaults, as a fresh instance has them
        rig.set ({ { PumperIds::pumperSync.id, c.synced ? 1.0f : 0.0f }, { PumperIds::pumperRateSync.id, (float) c.choice },
                   { PumperIds::pumperMix.id, 1.0f } });
        rig.bpm = c.bpm;
        rig.hostPosition = c.position;
        rig.isPlaying = true;
        rig.prepare();

        auto buffer = test::noise (48000, 2, 0.5f, 23);
        for (const auto length : { 512, 1, 333, 4096 })
            rig.run (buffer, juce::jmin (length, 512));

        EXPECT_TRUE (test::isFinite (buffer));
        for (const auto value : rig.display)
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << value;
    }
}

//==============================================================================
namespace
{
/** A host transport for the processor: fixed tempo, a position that advances with the played samples. */
struct TestPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (position);
        info.setIsPlaying (true);
        return info;
    }

    double bpm = 120.0, position = 0.0;
};

/** What the processor's pumper sends its display over silent blocks while the
    host plays; 'beforeBlock' may change the settings before a block starts. */
std::vector<float> displayOverBlocks (VentriskAudioProcessor& processor, TestPlayHead& playHead, int numBlocks,
                                      const std::function<void (int)>& beforeBlock = {})
{
    auto& fifo = *processor.dspEngine->pumperFifo;
    processor.setPlayHead (&playHead);

    juce::AudioBuffer<float> buffer (2, test::blockSize);
    juce::MidiBuffer midi;
    std::vector<float> display;
    int readIndex = fifo.writeIndex;

    for (int block = 0; block < numBlocks; ++block)
    {
        if (beforeBlock)
            beforeBlock (block);

        buffer.clear();
        processor.processBlock (buffer, midi);
        playHead.position += test::blockSize / test::sampleRate * playHead.bpm / 60.0;

        for (; readIndex != fifo.writeIndex; readIndex = (readIndex + 1) % SingleFifo::bufferSize)
            display.push_back (fifo.buffer[(size_t) readIndex]);
    }

    processor.setPlayHead (nullptr);
    return display;
}
} // namespace

TEST (Pumper, ProcessorHandsTheHostTransportToThePumperAndItsRingToTheEditor)
{
    auto processor = test::preparedProcessor();
    ASSERT_NE (processor->dspEngine->pumperFifo, nullptr);

    for (const auto& [id, value] : markedCycleStart)
        test::setParameter (*processor, id, value);
    test::setParameter (*processor, PumperIds::pumperSync.id, 1.0f);
    test::setParameter (*processor, PumperIds::pumperRateSync.id, (float) bar);

    TestPlayHead playHead;
    playHead.position = 2.0;   // half a bar in: the first cycle starts 48000 samples on
    const auto display = displayOverBlocks (*processor, playHead, 500);

    // The first cycle is passed over: the depth is still ramping in at its start.
    const auto starts = cycleStarts (std::vector<float> (display.begin() + 2048, display.end()));
    ASSERT_GE (starts.size(), 2u);
    EXPECT_EQ (starts[0] + 2048, 48000);
    EXPECT_EQ (starts[1] - starts[0], 96000);
}

TEST (Pumper, ADivisionRestoredAfterTheFirstBlockComesInWithOneSwitch)
{
    // As Ardour does for LV2: one block at the defaults ("BAR"), then the saved
    // state. A switch runs 101 blocks from the block that first sees the change,
    // and the incoming cycle is adopted at the start of the block after: seen in
    // block 1, the restored division pumps alone from block 102 on (1.09 s at
    // 512-sample blocks), exactly as if it had been restored before any block.
    constexpr int firstAlone = 102, numBlocks = 300;

    for (const auto choice : { quarter, half, twoBars })
    {
        SCOPED_TRACE ("sync choice " + juce::String ((int) choice));

        juce::MemoryBlock state;
        {
            auto saved = test::preparedProcessor();
            test::setParameter (*saved, PumperIds::pumperRateSync.id, (float) choice);
            saved->getStateInformation (state);
        }

        const auto playRestoringBefore = [&state] (int restoreBlock)
        {
            auto processor = test::preparedProcessor();
            TestPlayHead playHead;
            return displayOverBlocks (*processor, playHead, numBlocks, [&] (int block) {
                if (block == restoreBlock)
                    processor->setStateInformation (state.getData(), (int) state.getSize());
            });
        };

        const auto restoredFirst = playRestoringBefore (0);
        const auto restoredLate = playRestoringBefore (1);
        ASSERT_EQ (restoredLate.size(), (size_t) (numBlocks * test::blockSize));

        const auto at = [] (int block) { return (size_t) (block * test::blockSize); };
        EXPECT_GT (maxAbsDifference (restoredLate, restoredFirst, at (firstAlone - 1), at (firstAlone)), 0.01f)
            << "the last block of the switch still fades from BAR";
        EXPECT_EQ (maxAbsDifference (restoredLate, restoredFirst, at (firstAlone), at (numBlocks)), 0.0f);
    }
}
