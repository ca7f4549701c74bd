#include "LevelEnvelope.h"
#include "ReportingPlayHead.h"
#include "TestSignals.h"

#include "plugin/TransportClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using test::Reporting;
using test::ReportingPlayHead;

/** A clock prepared for 48 kHz and the members it writes, not yet told of any host. */
struct ClockRig
{
    ClockRig() { clock.prepare (48000.0); }

    double bpm = 0.0;
    float ppq = -1.0f;
    bool playing = false;
    TransportClock clock { bpm, ppq, playing };
};

/** The pumper alone, fully wet, synced to quarter notes; the master section's optional stages off. */
std::unique_ptr<VentriskAudioProcessor> pumpingProcessor (int preparedBlockSize = test::blockSize)
{
    auto processor = test::preparedProcessor (test::sampleRate, preparedBlockSize);
    for (auto [id, value] : { std::pair { "eqBypass", 0.0f }, { "compBypass", 0.0f }, { "stereoBypass", 0.0f },
                              { "pumperMix", 1.0f }, { "pumperSync", 1.0f }, { "pumperRateSync", 0.0f } })
        test::setParameter (*processor, id, value);
    return processor;
}

/** 'hostEvents' may change the transport or the settings before a block starts. */
using HostEvents = std::function<void (ReportingPlayHead&, VentriskAudioProcessor&, int)>;

/** Two seconds of a sine through the pumper in host blocks of the given size. */
juce::AudioBuffer<float> render (Reporting reporting, int hostBlockSize, int preparedBlockSize = test::blockSize,
                                 const HostEvents& hostEvents = {})
{
    auto processor = pumpingProcessor (preparedBlockSize);
    ReportingPlayHead playHead (reporting, 120.0, test::sampleRate);

    auto buffer = test::sine (1000.0, 0.25f, 2 * (int) test::sampleRate);
    test::play (*processor, playHead, buffer, hostBlockSize, [&] (int start) {
        if (hostEvents)
            hostEvents (playHead, *processor, start);
    });
    return buffer;
}

float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    auto difference = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            difference = std::max (difference, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return difference;
}
} // namespace

//==============================================================================
TEST (TransportClock, CarriesAMissingPositionOnAndTakesEveryPositionSent)
{
    // 120 BPM at 48 kHz: a quarter note lasts 24000 samples.
    struct Case { const char* name; Reporting reporting; };
    for (const auto& c : { Case { "every block", Reporting::everyBlock }, Case { "on changes only", Reporting::onChangesOnly },
                           Case { "without a position", Reporting::withoutPosition } })
    {
        SCOPED_TRACE (c.name);
        ClockRig rig;
        auto& [bpm, ppq, playing, clock] = rig;

        ReportingPlayHead playHead (c.reporting, 120.0, 48000.0);
        playHead.jumpTo (2.0);

        for (int block = 0; block < 10; ++block)
        {
            clock.readHost (&playHead);
            EXPECT_EQ (bpm, 120.0);
            EXPECT_TRUE (playing);
            EXPECT_NEAR (ppq, 2.0 + block * 2400 / 24000.0, 1.0e-5) << "block " << block;

            clock.advance (1200);   // two pieces of one 2400-sample host block
            clock.advance (1200);
            playHead.advance (2400);
        }

        // A jump always comes from the host, even back to the position it sent
        // last, as a loop wrapping to its start sends it again.
        for (const auto jump : { 2.0, 7.5 })
        {
            playHead.jumpTo (jump);
            clock.readHost (&playHead);
            EXPECT_FLOAT_EQ (ppq, (float) jump);
            clock.advance (2400);
        }

        playHead.setPlaying (false);   // and so does a stop
        clock.readHost (&playHead);
        clock.advance (2400);
        clock.readHost (&playHead);
        EXPECT_FALSE (playing);
    }
}

TEST (TransportClock, WithoutAPlayHeadTheTransportStandsStillAtTheDefaults)
{
    double bpm = 0.0;
    float ppq = -1.0f;
    bool playing = true;
    TransportClock clock (bpm, ppq, playing);
    clock.prepare (48000.0);

    clock.readHost (nullptr);
    clock.advance (512);
    EXPECT_EQ (bpm, 120.0);
    EXPECT_EQ (ppq, 0.0f);
    EXPECT_FALSE (playing);
}

TEST (TransportClock, ThePumperKeepsTimeWhateverWayTheHostReportsItsPosition)
{
    // The host jumps to bar 3, beat 2 and a half, one second in.
    const auto jumpAfterOneSecond = [] (ReportingPlayHead& playHead, VentriskAudioProcessor&, int start) {
        if (start == (int) test::sampleRate)
            playHead.jumpTo (9.5);
    };

    const auto reference = render (Reporting::everyBlock, test::blockSize, test::blockSize, jumpAfterOneSecond);
    ASSERT_GT (test::levelSwingDecibels (reference), 10.0f);

    for (const auto& [name, reporting] : { std::pair { "position on changes only", Reporting::onChangesOnly },
                                           std::pair { "tempo, bar and time without a position", Reporting::withoutPosition } })
    {
        SCOPED_TRACE (name);
        EXPECT_LT (maxAbsDifference (render (reporting, test::blockSize, test::blockSize, jumpAfterOneSecond), reference), 1.0e-4f);
    }
}

TEST (TransportClock, ThePumperStartsItsCycleAgainAtEachWrapOfALoop)
{
    // A one-bar loop at 120 BPM (96000 samples) played twice, the pumper synced
    // to two bars: at the wrap the host is back at the loop's start, and so is
    // the pump, which never reaches the second bar of its cycle.
    constexpr int loopLength = 96000;

    const auto renderLoop = [] (Reporting reporting)
    {
        auto processor = pumpingProcessor();
        test::setParameter (*processor, "pumperRateSync", 3.0f);   // "2 BARS"

        ReportingPlayHead playHead (reporting, 120.0, test::sampleRate);
        playHead.loopFromHere (loopLength);

        auto buffer = test::sine (1000.0, 0.25f, 2 * loopLength);
        test::play (*processor, playHead, buffer, test::blockSize);
        return buffer;
    };

    // Both passes from 0.1 s on, once the depth has ramped in.
    constexpr int settled = 4800, passLength = loopLength - settled;
    const auto reference = renderLoop (Reporting::everyBlock);
    const auto firstPass = test::levelEnvelope (reference, 0, settled, passLength);
    ASSERT_GT (test::swingDecibels (firstPass), 10.0f);
    ASSERT_LT (test::largestDifferenceDecibels (test::levelEnvelope (reference, 0, loopLength + settled, passLength), firstPass), 0.01f)
        << "with the position sent every block, each pass pumps alike";

    for (const auto& [name, reporting] : { std::pair { "position at the start and at each wrap", Reporting::onChangesOnly },
                                           std::pair { "tempo, bar and time without a position", Reporting::withoutPosition } })
    {
        SCOPED_TRACE (name);
        const auto output = renderLoop (reporting);
        EXPECT_LT (test::largestDifferenceDecibels (test::levelEnvelope (output, 0, settled, 2 * loopLength - settled),
                                                    test::levelEnvelope (reference, 0, settled, 2 * loopLength - settled)),
                   0.01f);
    }
}

TEST (TransportClock, OneLongHostBlockPumpsAsItsPreparedSizePiecesDo)
{
    // Prepared for 512 samples, sent 4096 at a time: the processor works in
    // eight pieces, each of which must start where the one before ended.
    const auto pieces = render (Reporting::everyBlock, 512);
    const auto whole = render (Reporting::everyBlock, 4096);

    ASSERT_GT (test::levelSwingDecibels (pieces), 10.0f);
    EXPECT_LT (maxAbsDifference (whole, pieces), 1.0e-4f);
}

TEST (TransportClock, RunsOnWhileTheMasterBypassIsOn)
{
    // Bypassed for the first 1.25 s (two and a half beats), then on: the pumper
    // must come back in step with a host that sent its position only at the start.
    const auto bypassFirst = [] (ReportingPlayHead&, VentriskAudioProcessor& processor, int start) {
        if (start == 0 || start == 60416)
            test::setParameter (processor, "masterBypass", start == 0 ? 1.0f : 0.0f);
    };

    const auto reference = render (Reporting::everyBlock, test::blockSize, test::blockSize, bypassFirst);
    for (const auto reporting : { Reporting::onChangesOnly, Reporting::withoutPosition })
        EXPECT_LT (maxAbsDifference (render (reporting, test::blockSize, test::blockSize, bypassFirst), reference), 1.0e-4f);
}

TEST (TransportClock, AMissingPositionComesFromTheTimeOrTheBar)
{
    // 90 BPM at 48 kHz: a quarter note lasts 32000 samples.
    struct FixedPlayHead final : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    struct Case { const char* name; juce::Optional<int64_t> time; juce::Optional<int64_t> bar; int numerator, denominator; double expected; };
    const Case cases[] {
        { "time in samples", 80000, 7, 4, 4, 2.5 },             // the time wins over the bar
        { "bar of 3/4", juce::nullopt, 3, 3, 4, 9.0 },
        { "bar of 6/8", juce::nullopt, 2, 6, 8, 6.0 },
        { "nothing to go by", juce::nullopt, juce::nullopt, 4, 4, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ClockRig rig;
        auto& [bpm, ppq, playing, clock] = rig;

        FixedPlayHead playHead;
        playHead.info.setBpm (90.0);
        playHead.info.setIsPlaying (true);
        playHead.info.setTimeInSamples (c.time);
        playHead.info.setBarCount (c.bar);
        playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { c.numerator, c.denominator });

        clock.readHost (&playHead);
        EXPECT_FLOAT_EQ (ppq, (float) c.expected);
        EXPECT_TRUE (playing);

        // Runs on from there while the host's time keeps pace, as the host's beat would.
        clock.advance (16000);
        if (c.time.hasValue())
            playHead.info.setTimeInSamples (*c.time + 16000);
        clock.readHost (&playHead);
        EXPECT_FLOAT_EQ (ppq, (float) c.expected + 0.5f);
    }
}
