#include "LevelEnvelope.h"
#include "ReportingPlayHead.h"
#include "TestSignals.h"

#include "plugin/TransportClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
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

/** A playing host's transport as it tells it for one block; the test fills in the rest. */
struct PlayingHostBlock final : juce::AudioPlayHead
{
    explicit PlayingHostBlock (double bpm)
    {
        info.setBpm (bpm);
        info.setIsPlaying (true);
    }

    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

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

        PlayingHostBlock playHead (90.0);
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

//==============================================================================
namespace
{

/** Plays a sine through the pumping processor in host blocks on a grid of
    hostBlockSize samples. A block that runs across the play head's loop end
    is handed over whole, as Ardour hands its VST3 one, or, by a host that
    splits at the end, as two calls. */
juce::AudioBuffer<float> renderOnABlockGrid (ReportingPlayHead& playHead, int numSamples, int hostBlockSize, bool hostSplitsAtLoopEnd)
{
    auto processor = pumpingProcessor();
    processor->setPlayHead (&playHead);
    juce::MidiBuffer midi;

    auto buffer = test::sine (1000.0, 0.25f, numSamples);
    for (int start = 0; start < numSamples; start += hostBlockSize)
    {
        const auto gridEnd = std::min (start + hostBlockSize, numSamples);
        for (int from = start; from < gridEnd;)
        {
            const auto callLength = hostSplitsAtLoopEnd ? (int) std::min<int64_t> (gridEnd - from, playHead.samplesToLoopEnd())
                                                        : gridEnd - from;
            juce::AudioBuffer<float> call (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), from, callLength);
            processor->processBlock (call, midi);
            playHead.advance (callLength);
            from += callLength;
        }
    }

    processor->setPlayHead (nullptr);
    return buffer;
}

/** At 120 BPM and 48 kHz: a quarter note lasts 24000 samples. */
constexpr double quarterNotesPerSample = 1.0 / 24000.0;
} // namespace

TEST (TransportClock, CountsTheSamplesToTheHostsLoopEndAndGoesOnFromTheLoopsStart)
{
    using LoopPoints = juce::AudioPlayHead::LoopPoints;
    constexpr auto noEnd = std::numeric_limits<int>::max();
    const LoopPoints loop { 0.5, 1.0 + 208 * quarterNotesPerSample };   // 12208 samples long

    struct Case { const char* name; double position; bool looping; juce::Optional<LoopPoints> points; int expected; };
    const Case cases[] {
        { "208 samples before the end", 1.0, true, loop, 208 },
        { "at the loop's start", 0.5, true, loop, 12208 },
        { "the end between two samples: the sample after it starts the next pass", 1.0, true,
          LoopPoints { 0.5, 1.0 + 207.5 * quarterNotesPerSample }, 208 },
        { "before the loop", 0.25, true, loop, noEnd },
        { "at the loop's end", loop.ppqEnd, true, loop, noEnd },
        { "after the loop", 2.0, true, loop, noEnd },
        { "looping without loop points", 1.0, true, juce::nullopt, noEnd },
        { "loop points without looping", 1.0, false, loop, noEnd },
        { "a loop that ends where it starts", 1.0, true, LoopPoints { 1.0, 1.0 }, noEnd },
        { "a loop that ends before it starts", 1.0, true, LoopPoints { 1.5, 0.5 }, noEnd },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayingHostBlock playHead (120.0);
        playHead.info.setPpqPosition (c.position);
        playHead.info.setIsLooping (c.looping);
        playHead.info.setLoopPoints (c.points);

        ClockRig rig;
        auto& clock = rig.clock;
        const auto& ppq = rig.ppq;
        clock.readHost (&playHead);
        EXPECT_EQ (clock.samplesUntilLoopEnd(), c.expected);

        // A piece that ends at the loop's end leaves the clock at the loop's
        // start; a piece that runs across it (a bypassed block is not cut)
        // goes on from the start by the rest. Without a loop it runs on.
        const auto wrapped = c.expected != noEnd;
        const auto toEnd = wrapped ? c.expected : 208;
        clock.advance (toEnd);
        EXPECT_EQ (ppq, (float) (wrapped ? c.points->ppqStart : c.position + toEnd * quarterNotesPerSample));

        clock.readHost (&playHead);
        clock.advance (toEnd + 272);
        EXPECT_FLOAT_EQ (ppq, (float) (wrapped ? c.points->ppqStart + 272 * quarterNotesPerSample
                                               : c.position + (toEnd + 272) * quarterNotesPerSample));
    }
}

TEST (TransportClock, ALoopEndInsideAHostBlockPumpsAsIfTheHostHadSplitTheBlockThere)
{
    // As Ardour hands its VST3 a loop of a beat and a half plus 208 samples:
    // blocks of 480, one of them starting 208 samples before the loop's end,
    // the next already back in the loop. The pumper, synced to quarter
    // notes, must take the loop's start at the end, as with the block split there.
    constexpr int loopLength = 36208, hostBlockSize = 480, passes = 3;

    for (const auto& [name, reporting] : { std::pair { "position every block", Reporting::everyBlock },
                                           std::pair { "position on changes only", Reporting::onChangesOnly } })
    {
        SCOPED_TRACE (name);
        const auto renderTheLoop = [reporting = reporting] (bool hostSplitsAtLoopEnd)
        {
            ReportingPlayHead playHead (reporting, 120.0, test::sampleRate);
            playHead.loopFromHere (loopLength);
            playHead.tellItsLoop();
            return renderOnABlockGrid (playHead, passes * loopLength, hostBlockSize, hostSplitsAtLoopEnd);
        };

        const auto split = renderTheLoop (true);
        ASSERT_GT (test::levelSwingDecibels (split), 10.0f);

        // The chain and the master section do not depend on how a block is
        // cut, so the two match to the bit.
        EXPECT_EQ (maxAbsDifference (renderTheLoop (false), split), 0.0f);
    }
}

TEST (TransportClock, WithoutALoopAroundItsPositionTheClockRunsOnAsTheHostSays)
{
    // A host that plays straight on, telling of a loop it is not in, or only
    // half of one: the pumper runs as with no loop told at all. The end at
    // 1.5 beats and 208 samples falls inside a block of 480.
    using LoopPoints = juce::AudioPlayHead::LoopPoints;
    const auto endInsideABlock = 36208 * quarterNotesPerSample;

    struct Case { const char* name; double start; bool looping; juce::Optional<LoopPoints> points; };
    const Case cases[] {
        { "looping, with the position after the loop", 2.0, true, LoopPoints { 0.0, 1.0 } },
        { "looping, with the position before the loop", 0.0, true, LoopPoints { 4.0, 4.0 + endInsideABlock } },
        { "looping without loop points", 0.0, true, juce::nullopt },
        { "loop points around the position, without looping", 0.0, false, LoopPoints { 0.0, endInsideABlock } },
    };

    const auto renderStraightOn = [] (const Case& c, bool tellTheLoop)
    {
        ReportingPlayHead playHead (Reporting::everyBlock, 120.0, test::sampleRate);
        playHead.jumpTo (c.start);
        if (tellTheLoop)
            playHead.tellLoop (c.looping, c.points);
        return renderOnABlockGrid (playHead, 2 * 36208, 480, false);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto asToday = renderStraightOn (c, false);
        ASSERT_GT (test::levelSwingDecibels (asToday), 10.0f);
        EXPECT_EQ (maxAbsDifference (renderStraightOn (c, true), asToday), 0.0f);
    }
}
