#include "ParameterTreeRig.h"
#include "RealtimeGuard.h"
#include "TestSignals.h"

#include "dsp/SamplePlayer.h"
#include "plugin/Config.h"
#include "dsp/FilterDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

namespace
{
namespace PlayerIds = Config::SamplePlayer;
using Buffer = Processor::ReferenceCountedBuffer;

constexpr int testBlock = 64;
constexpr float inputLevel = 0.5f; // a constant input at -6.02 dB

/** An envelope that jumps straight to full level and closes at once, a gate
    that opens for any input above -80 dB, and the layer fully mixed in. */
std::vector<test::Setting> openGate()
{
    return { { PlayerIds::attack.id, 0.0f },   { PlayerIds::decay.id, 0.0f },       { PlayerIds::sustain.id, 1.0f },
             { PlayerIds::release.id, 0.0f },  { PlayerIds::threshold.id, -80.0f }, { PlayerIds::mix.id, 1.0f },
             { PlayerIds::gain.id, 0.0f } };
}

std::vector<test::Setting> with (std::vector<test::Setting> settings, const std::vector<test::Setting>& more)
{
    settings.insert (settings.end(), more.begin(), more.end());
    return settings;
}

struct PlayerRig
{
    explicit PlayerRig (const std::vector<test::Setting>& settings = openGate())
    {
        for (const auto& [id, value] : settings)
            tree.set (id, value);
    }

    void prepare (double rate = test::sampleRate, int maximumBlock = testBlock, int channels = 2)
    {
        test::ParameterTreeRig::prepare (player, rate, maximumBlock, channels);
    }

    /** Runs input through the player and returns output - input: what the player added. */
    juce::AudioBuffer<float> added (const juce::AudioBuffer<float>& input, int blockLength = testBlock)
    {
        auto output = input;
        test::ParameterTreeRig::run (player, output, blockLength);

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            output.addFrom (channel, 0, input, channel, 0, input.getNumSamples(), -1.0f);

        return output;
    }

    test::ParameterTreeRig tree;
    Processor::SamplePlayer player { tree.apvts };
};

Buffer::Ptr makeSample (int channels, int length, double rate, const std::function<float (int, int)>& value)
{
    Buffer::Ptr sample (new Buffer (channels, length, rate));
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < length; ++i)
            sample->audio.setSample (channel, i, value (channel, i));
    return sample;
}

/** Whole periods of a sine, so that the loop itself is seamless. */
Buffer::Ptr sineSample (double frequency, float amplitude, int periods, double rate, int channels = 1)
{
    const auto length = (int) std::lround (periods * rate / frequency);
    return makeSample (channels, length, rate, [=] (int, int i)
                       { return amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate); });
}

/** Gain at f of the layer's band: the low cut's first-order high-pass times
    the high cut's first-order low-pass, both bilinear (s = j tan (pi f / fs)). */
double middleBandGain (double frequency, double rate, double lowCut = 20.0, double highCut = 20000.0)
{
    using namespace std::complex_literals;
    const auto warp = [rate] (double f) { return std::tan (juce::MathConstants<double>::pi * f / rate); };
    const std::complex<double> s = 1i * warp (frequency);
    const auto tl = warp (FilterDesign::limitBelowNyquist (lowCut, rate));
    const auto th = warp (FilterDesign::limitBelowNyquist (highCut, rate));
    return std::abs (s / (s + tl) * (th / (s + th)));
}

/** Decibels of an RMS level, as the gate measures a channel. */
double decibelsOf (double rms)
{
    return rms > 0.0 ? std::max (20.0 * std::log10 (rms), -100.0) : -100.0;
}

/** The linear level follower after n samples of a ramp of rampLength from start to target. */
double rampedLevel (double start, double target, int n, int rampLength)
{
    return start + (target - start) * std::min (n, rampLength) / rampLength;
}

/** Index of the first block whose smoothed level lies strictly above the threshold,
    the level ramping from -100 dB towards levelDb in blocks of blockLength. */
int openingBlock (double levelDb, double threshold, double rate, int blockLength)
{
    const auto ramp = (int) std::floor (0.1 * rate);
    for (int k = 1;; ++k)
        if (rampedLevel (-100.0, levelDb, k * blockLength, ramp) > threshold)
            return k - 1;
}

/** Index, counted from the first silent block, of the first block at or below the threshold. */
int closingBlock (double levelDb, double threshold, double rate, int blockLength)
{
    const auto ramp = (int) std::floor (0.1 * rate);
    for (int j = 1;; ++j)
        if (rampedLevel (levelDb, -100.0, j * blockLength, ramp) <= threshold)
            return j - 1;
}

float blockRms (const juce::AudioBuffer<float>& buffer, int channel, int blockIndex, int blockLength = testBlock)
{
    return test::rms (buffer, channel, blockIndex * blockLength, blockLength);
}
} // namespace

//==============================================================================
TEST (SamplePlayer, LeavesTheBlockExactlyAsItWasWithoutASampleOrWhenBypassed)
{
    struct Case { const char* name; bool loadSample; float bypass; };
    constexpr Case cases[] { { "no sample", false, 0.0f }, { "bypassed", true, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayerRig rig (with (openGate(), { { PlayerIds::bypass.id, c.bypass } }));
        rig.prepare();
        if (c.loadSample)
            rig.player.handOver (sineSample (1000.0, 0.5f, 10, test::sampleRate));

        const auto input = test::noise (4800, 2, 0.8f, 7);
        auto output = input;
        test::ParameterTreeRig::run (rig.player, output, testBlock);

        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }
}

TEST (SamplePlayer, MixZeroLeavesTheInputExactWhileTheGateIsOpen)
{
    PlayerRig rig (with (openGate(), { { PlayerIds::mix.id, 0.0f } }));
    rig.prepare();
    rig.player.handOver (sineSample (1000.0, 0.5f, 10, test::sampleRate));

    const auto input = test::constant (inputLevel, 9600);
    auto output = input;
    test::ParameterTreeRig::run (rig.player, output, testBlock);

    EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);

    // The same run at mix 1 does add the layer, so the gate was open.
    rig.tree.set (PlayerIds::mix.id, 1.0f);
    rig.player.prepare ({ test::sampleRate, (juce::uint32) testBlock, 2 });
    EXPECT_GT (test::rms (rig.added (input), 0, 4800), 0.1f);
}

TEST (SamplePlayer, LayerLevelIsSampleTimesGainTimesSustainTimesMixInItsBand)
{
    struct Case { float gainDb, sustain, mix; };
    constexpr Case cases[] { { 0.0f, 1.0f, 1.0f }, { -12.0f, 1.0f, 1.0f }, { 6.0f, 0.5f, 1.0f }, { 0.0f, 1.0f, 0.5f } };

    constexpr double frequency = 1000.0;
    constexpr float amplitude = 0.5f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.gainDb) + " dB, sustain " + juce::String (c.sustain) + ", mix " + juce::String (c.mix));
        PlayerRig rig (with (openGate(), { { PlayerIds::gain.id, c.gainDb }, { PlayerIds::sustain.id, c.sustain },
                                           { PlayerIds::decay.id, 0.05f }, { PlayerIds::mix.id, c.mix } }));
        rig.prepare();
        rig.player.handOver (sineSample (frequency, amplitude, 10, test::sampleRate));

        const auto added = rig.added (test::constant (inputLevel, 24000));

        // Measured over 100 whole periods, well after the gate opened and the decay settled.
        const auto expected = amplitude * std::pow (10.0, c.gainDb / 20.0) * c.sustain * c.mix
                              * middleBandGain (frequency, test::sampleRate);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (test::amplitudeAt (added, channel, 14400, 4800, frequency, test::sampleRate), expected, 0.005 * expected);
    }
}

TEST (SamplePlayer, PlaysAtTheSamplesOwnRateInterpolatingAcrossTheLoopPoint)
{
    // Short loops of random values make every output sample an interpolation,
    // many of them across the loop point from the last sample to the first.
    struct Case { double sampleRate, hostRate; int length, channels; };
    constexpr Case cases[] { { 44100.0, 48000.0, 7, 2 }, { 48000.0, 44100.0, 5, 1 },
                             { 96000.0, 48000.0, 3, 2 }, { 8000.0, 192000.0, 4, 1 }, { 22050.0, 22050.0, 6, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz sample at " + juce::String (c.hostRate) + " Hz");

        juce::Random random (42);
        const auto sample = makeSample (c.channels, c.length, c.sampleRate, [&] (int, int) { return random.nextFloat() - 0.5f; });

        PlayerRig rig;
        rig.prepare (c.hostRate);
        rig.player.handOver (sample);

        const auto numSamples = (int) (0.1 * c.hostRate) + 4096;
        const auto added = rig.added (test::constant (inputLevel, numSamples));

        // Until the gate opens the position runs on but nothing is heard.
        const auto openAt = testBlock * openingBlock (decibelsOf (inputLevel), -80.0, c.hostRate, testBlock);
        const auto ratio = c.sampleRate / c.hostRate;

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* a = sample->audio.getReadPointer (channel % c.channels);

            juce::dsp::FirstOrderTPTFilter<float> highPass, lowPass;
            highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
            lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
            for (auto* filter : { &highPass, &lowPass })
                filter->prepare ({ c.hostRate, (juce::uint32) numSamples, 1 });
            highPass.setCutoffFrequency ((float) FilterDesign::limitBelowNyquist (20.0, c.hostRate));
            lowPass.setCutoffFrequency ((float) FilterDesign::limitBelowNyquist (20000.0, c.hostRate));

            auto largestError = 0.0f;
            for (int n = 0; n < numSamples; ++n)
            {
                const auto p = std::fmod (n * ratio, (double) c.length);
                const auto k = (int) p;
                const auto f = (float) (p - k);
                const auto interpolated = a[k] * (1.0f - f) + a[(k + 1) % c.length] * f;
                const auto expected = lowPass.processSample (0, highPass.processSample (0, n >= openAt ? interpolated : 0.0f));
                largestError = std::max (largestError, std::abs (added.getSample (channel, n) - expected));
            }

            EXPECT_LT (largestError, 1.0e-4f) << "channel " << channel;
        }
    }
}

TEST (SamplePlayer, KeepsTheSamplesPitchAtAnyHostRate)
{
    // 1 kHz in the sample must stay 1 kHz, not move by the ratio of the rates.
    struct Case { double sampleRate, hostRate; };
    constexpr Case cases[] { { 44100.0, 48000.0 }, { 48000.0, 44100.0 }, { 96000.0, 48000.0 } };
    constexpr double frequency = 1000.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz sample at " + juce::String (c.hostRate) + " Hz");
        PlayerRig rig;
        rig.prepare (c.hostRate);
        rig.player.handOver (sineSample (frequency, 0.5f, 10, c.sampleRate));

        const auto added = rig.added (test::constant (inputLevel, (int) c.hostRate));
        const auto window = (int) (0.1 * c.hostRate); // 100 whole periods
        const auto start = (int) c.hostRate - window;
        const auto expected = 0.5 * middleBandGain (frequency, c.hostRate);

        EXPECT_NEAR (test::amplitudeAt (added, 0, start, window, frequency, c.hostRate), expected, 0.01 * expected);
        EXPECT_LT (test::amplitudeAt (added, 0, start, window, frequency * c.hostRate / c.sampleRate, c.hostRate), 0.1 * expected);
    }
}

TEST (SamplePlayer, GateOpensAndClosesWhereTheSmoothedLevelCrossesTheThreshold)
{
    constexpr float thresholds[] { -80.0f, -50.0f, -20.0f };
    constexpr int loudBlocks = 150; // longer than the follower's 0.1 s ramp
    constexpr int quietBlocks = 100;

    for (const auto threshold : thresholds)
    {
        SCOPED_TRACE (juce::String (threshold) + " dB");
        PlayerRig rig (with (openGate(), { { PlayerIds::threshold.id, threshold } }));
        rig.prepare();
        rig.player.handOver (sineSample (1000.0, 0.5f, 10, test::sampleRate));

        juce::AudioBuffer<float> input (2, (loudBlocks + quietBlocks) * testBlock);
        input.clear();
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (input.getWritePointer (channel), inputLevel, loudBlocks * testBlock);

        const auto added = rig.added (input);
        const auto level = decibelsOf (inputLevel);
        const auto opens = openingBlock (level, threshold, test::sampleRate, testBlock);
        const auto closes = loudBlocks + closingBlock (level, threshold, test::sampleRate, testBlock);

        // Nothing at all before the gate opens; the full layer from its block on.
        EXPECT_EQ (blockRms (added, 0, opens - 1), 0.0f);
        EXPECT_GT (blockRms (added, 0, opens), 0.3f);

        // With release 0 the layer stops in the closing block; only the band filter's short tail remains.
        EXPECT_GT (blockRms (added, 0, closes - 1), 0.3f);
        EXPECT_LT (blockRms (added, 0, closes), 0.03f);
    }
}

TEST (SamplePlayer, LevelIsTheMeanOfTheChannelsDecibels)
{
    const auto quietSine = [] (int numSamples)
    {
        // -30 dB RMS on the left, silence on the right: (-30 - 100) / 2 = -65 dB.
        auto buffer = test::sine (1000.0, (float) (std::sqrt (2.0) * std::pow (10.0, -30.0 / 20.0)), numSamples);
        buffer.clear (1, 0, numSamples);
        return buffer;
    };

    {
        auto buffer = quietSine (4800);
        EXPECT_NEAR (Processor::SamplePlayer::measureLevel (juce::dsp::AudioBlock<const float> (buffer)), -65.0f, 0.01f);
    }

    struct Case { float threshold; bool opens; };
    constexpr Case cases[] { { -60.0f, false }, { -70.0f, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.threshold) + " dB");
        PlayerRig rig (with (openGate(), { { PlayerIds::threshold.id, c.threshold } }));
        rig.prepare();
        rig.player.handOver (sineSample (1000.0, 0.5f, 10, test::sampleRate));

        const auto added = rig.added (quietSine (24000));
        EXPECT_EQ (test::rms (added, 0) > 0.0f, c.opens);
    }
}

TEST (SamplePlayer, MeasuresSilenceEmptyAndBrokenBlocksAsTheFloor)
{
    juce::AudioBuffer<float> silence (2, 64);
    silence.clear();
    auto broken = test::constant (std::numeric_limits<float>::quiet_NaN(), 64);

    EXPECT_EQ (Processor::SamplePlayer::measureLevel (juce::dsp::AudioBlock<const float> (silence)), -100.0f);
    EXPECT_EQ (Processor::SamplePlayer::measureLevel (juce::dsp::AudioBlock<const float> (silence).getSubBlock (0, 0)), -100.0f);
    EXPECT_EQ (Processor::SamplePlayer::measureLevel (juce::dsp::AudioBlock<const float> (broken)), -100.0f);
}

TEST (SamplePlayer, OnlyTheNewestOfTwoLoadsPlaysAndOnlyTheTimerFreesTheRest)
{
    /** A sample that reports when it is freed. */
    struct ObservedSample : Buffer
    {
        ObservedSample (const Buffer& source, bool& freedFlag)
            : Buffer (source.audio.getNumChannels(), source.audio.getNumSamples(), source.sampleRate), freed (freedFlag)
        {
            audio.makeCopyOf (source.audio);
        }

        ~ObservedSample() override { freed = true; }

        bool& freed;
    };

    PlayerRig rig;
    rig.prepare();

    bool firstFreed = false, secondFreed = false, thirdFreed = false;
    rig.player.handOver (new ObservedSample (*sineSample (1000.0, 0.5f, 10, test::sampleRate), firstFreed));
    rig.player.handOver (new ObservedSample (*sineSample (3000.0, 0.5f, 30, test::sampleRate), secondFreed));

    // The second sample's 3 kHz plays, nothing of the first's 1 kHz.
    const auto added = rig.added (test::constant (inputLevel, 9600));
    EXPECT_GT (test::amplitudeAt (added, 0, 4800, 4800, 3000.0, test::sampleRate), 0.45);
    EXPECT_LT (test::amplitudeAt (added, 0, 4800, 4800, 1000.0, test::sampleRate), 0.005);

    // The replaced sample lives on until the timer, on the message thread, lets it go.
    EXPECT_FALSE (firstFreed);
    rig.player.timerCallback();
    EXPECT_TRUE (firstFreed);
    EXPECT_FALSE (secondFreed);

    // A third sample retires the second once the audio thread has taken the third.
    rig.player.handOver (new ObservedSample (*sineSample (1000.0, 0.5f, 10, test::sampleRate), thirdFreed));
    rig.player.timerCallback();
    EXPECT_FALSE (secondFreed); // still playing until the next block
    rig.added (test::constant (inputLevel, testBlock));
    EXPECT_FALSE (secondFreed);
    rig.player.timerCallback();
    EXPECT_TRUE (secondFreed);
    EXPECT_FALSE (thirdFreed);
}

TEST (SamplePlayer, RefusesASampleWithNothingToPlay)
{
    struct Case { const char* name; int channels, length; double rate; };
    constexpr Case cases[] { { "no channels", 0, 100, 48000.0 }, { "no samples", 2, 0, 48000.0 }, { "no rate", 1, 100, 0.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayerRig rig;
        rig.prepare();
        rig.player.handOver (Buffer::Ptr (new Buffer (c.channels, c.length, c.rate)));

        const auto input = test::constant (inputLevel, 9600);
        auto output = input;
        test::ParameterTreeRig::run (rig.player, output, testBlock);
        EXPECT_EQ (test::maxAbsDifference (output, input), 0.0f);
    }
}

TEST (SamplePlayer, NeitherAllocatesNorLocksWhenTakingASampleOrWhenTheBlockLengthChanges)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    PlayerRig rig;
    rig.prepare (test::sampleRate, 512);
    rig.player.handOver (sineSample (1000.0, 0.5f, 10, test::sampleRate));

    auto buffer = test::constant (inputLevel, 512);
    juce::dsp::AudioBlock<float> block (buffer);

    test::RealtimeGuard guard;
    for (const auto length : { 1, 37, 512, 200, 64, 1, 512 })
    {
        auto piece = block.getSubBlock (0, (size_t) length);
        rig.player.process (juce::dsp::ProcessContextReplacing<float> (piece));
    }

    EXPECT_EQ (guard.allocations(), 0u);
    EXPECT_EQ (guard.locks(), 0u);
}
