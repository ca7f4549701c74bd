#include "dsp/DspEngine.h"
#include "dsp/SingleFifo.h"
#include "dsp/WowFlutterProcessor.h"
#include "plugin/ProcessorOrderHelper.h"

#include "RealtimeGuard.h"
#include "ReportingPlayHead.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <thread>

namespace
{
using Order = std::vector<int>;

const Order identity { 1, 2, 3, 4, 5 };

juce::String orderText (const Order& order)
{
    juce::StringArray identifiers;
    for (auto identifier : order)
        identifiers.add (juce::String (identifier));
    return identifiers.joinIntoString (",");
}

Order randomPermutation (juce::Random& random)
{
    auto order = identity;
    for (size_t i = order.size() - 1; i > 0; --i)
        std::swap (order[i], order[(size_t) random.nextInt ((int) i + 1)]);
    return order;
}

void restore (VentriskAudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), (int) state.getSize());
}

/** A prepared processor, driven the way a host and its editor drive it. */
struct EngineRig
{
    EngineRig() : processor (test::preparedProcessor()), input (test::noise (test::blockSize, 2, 0.5f, 3)), buffer (input)
    {
        for (auto identifier : identity)
            unitsBuilt[identifier] = engine().getProcessorById (identifier);
    }

    Processor::DspEngine& engine() { return *processor->dspEngine; }

    /** Writes the order text as the editor's chain orderer does. */
    void writeOrder (const juce::String& text)
    {
        processor->apvts.state.setProperty (Config::Common::processorOrder.key, text, nullptr);
    }

    /** [allocation-free once built] */
    void runBlock()
    {
        buffer.makeCopyOf (input, true);
        processor->processBlock (buffer, midi);
    }

    juce::MemoryBlock stateWithOrder (const juce::String& text) { return test::stateWithOrder (*processor, text); }

    /** Each identifier must still reach the very unit built for it: units
        move with their identifiers, never swap identities. */
    void expectUnitsFollowTheirIdentifiers()
    {
        for (const auto& [identifier, unit] : unitsBuilt)
            EXPECT_EQ (engine().getProcessorById (identifier), unit) << "identifier " << identifier;
    }

    std::unique_ptr<VentriskAudioProcessor> processor;
    std::map<int, juce::dsp::ProcessorBase*> unitsBuilt;
    juce::AudioBuffer<float> input, buffer;
    juce::MidiBuffer midi;
};
} // namespace

TEST (DspEngine, BuildsOneUnitPerIdentifierOfTheOrderText)
{
    struct Case { const char* text; Order expected; };
    const Case cases[] {
        { "1,2,3,4,5", identity },
        { "5,4,3,2,1", { 5, 4, 3, 2, 1 } },
        { "3,9,1,3,5", { 3, 1, 5 } }, // unknown and repeated identifiers build nothing
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        VentriskAudioProcessor processor;
        processor.apvts.state.setProperty (Config::Common::processorOrder.key, c.text, nullptr);
        double bpm = 120.0;
        float ppqPosition = 0.0f;
        bool isPlaying = false;
        Processor::DspEngine engine (processor.apvts, bpm, ppqPosition, isPlaying,
                                    Utilities::ProcessorOrderHelper::chainPlanning());

        EXPECT_EQ (engine.getOrder(), c.expected) << test::describeOrder (engine.getOrder());

        std::vector<juce::dsp::ProcessorBase*> units;
        for (auto identifier : c.expected)
            units.push_back (engine.getProcessorById (identifier));
        std::sort (units.begin(), units.end());
        EXPECT_EQ (std::unique (units.begin(), units.end()), units.end()) << "two identifiers share a unit";
        EXPECT_EQ (std::count (units.begin(), units.end(), nullptr), 0);
    }
}

TEST (DspEngine, ReorderTakesEffectAtTheStartOfTheNextBlock)
{
    struct Case { const char* name; std::vector<const char*> texts; Order expected; };
    const Case cases[] {
        { "one exchange", { "2,1,3,4,5" }, { 2, 1, 3, 4, 5 } },
        { "two changes compose", { "2,1,3,4,5", "2,3,1,4,5" }, { 2, 3, 1, 4, 5 } },
        { "change and change back", { "2,1,3,4,5", "1,2,3,4,5" }, identity },
        { "reversal", { "5,4,3,2,1" }, { 5, 4, 3, 2, 1 } },
        { "same text twice", { "3,1,2,4,5", "3,1,2,4,5" }, { 3, 1, 2, 4, 5 } },
        { "missing identifier moves behind", { "2,3,4,5" }, { 2, 3, 4, 5, 1 } },
        { "foreign text changes nothing", { "a,b" }, identity },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EngineRig rig;
        rig.runBlock();

        for (const auto* text : c.texts)
        {
            rig.writeOrder (text);
            test::deliverMessages (10);
        }

        // Planned and handed over, but no block has started since: the chain
        // keeps running the order it had.
        EXPECT_EQ (rig.engine().getOrder(), identity) << test::describeOrder (rig.engine().getOrder());

        rig.runBlock();
        EXPECT_EQ (rig.engine().getOrder(), c.expected) << test::describeOrder (rig.engine().getOrder());
        rig.expectUnitsFollowTheirIdentifiers();
    }
}

TEST (DspEngine, UnknownIdentifierFindsTheFirstUnit)
{
    EngineRig rig;
    rig.writeOrder ("2,3,4,5");
    test::deliverMessages (10);
    rig.runBlock();

    ASSERT_EQ (rig.engine().getOrder(), (Order { 2, 3, 4, 5, 1 }));
    EXPECT_EQ (rig.engine().getProcessorById (1), rig.unitsBuilt[1]);
    EXPECT_EQ (rig.engine().getProcessorById (9), rig.unitsBuilt[2]);
    EXPECT_EQ (rig.engine().getProcessorById (0), rig.unitsBuilt[2]);
}

TEST (DspEngine, ReordersWrittenDuringMasterBypassWaitUntilItIsOff)
{
    // Forty reorders outgrow the room kept for waiting exchanges; the backlog
    // must still lead to the last order written.
    for (const auto count : { 3, 40 })
    {
        SCOPED_TRACE (std::to_string (count) + " reorders");
        EngineRig rig;
        juce::Random random (count);
        test::setParameter (*rig.processor, Config::Gain::bypass.id, 1.0f);
        for (int i = 0; i < 4; ++i)
            rig.runBlock();   // the processing fades out first

        Order last;
        for (int i = 0; i < count; ++i)
        {
            last = randomPermutation (random);
            rig.writeOrder (orderText (last));
            test::deliverMessages (10);
            rig.runBlock();
        }

        EXPECT_EQ (rig.engine().getOrder(), identity) << test::describeOrder (rig.engine().getOrder());

        test::setParameter (*rig.processor, Config::Gain::bypass.id, 0.0f);
        rig.runBlock();
        EXPECT_EQ (rig.engine().getOrder(), last) << test::describeOrder (rig.engine().getOrder());
        rig.expectUnitsFollowTheirIdentifiers();
    }
}

TEST (DspEngine, RestoredStateBringsItsOrder)
{
    struct Case { const char* name; bool fromHostThread; };
    for (const auto& c : { Case { "restored on the message thread", false }, Case { "restored on a host thread", true } })
    {
        SCOPED_TRACE (c.name);
        EngineRig rig;
        rig.writeOrder ("2,1,3,4,5");
        test::deliverMessages (10);

        const auto blob = rig.stateWithOrder ("5,4,3,2,1");
        const auto restore = [&] { rig.processor->setStateInformation (blob.getData(), (int) blob.getSize()); };

        if (c.fromHostThread)
            test::onHostThread (restore);
        else
            restore();

        // Planned during the restore itself, from the plan the earlier change left.
        rig.runBlock();
        EXPECT_EQ (rig.engine().getOrder(), (Order { 5, 4, 3, 2, 1 })) << test::describeOrder (rig.engine().getOrder());
        rig.expectUnitsFollowTheirIdentifiers();

        // The engine now listens to the restored state, not the replaced one.
        rig.writeOrder ("1,3,2,4,5");
        test::deliverMessages (10);
        rig.runBlock();
        EXPECT_EQ (rig.engine().getOrder(), (Order { 1, 3, 2, 4, 5 })) << test::describeOrder (rig.engine().getOrder());
    }
}

TEST (DspEngine, ApplyingReordersNeitherAllocatesNorLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    EngineRig rig;
    juce::Random random (11);
    std::size_t allocations = 0, locks = 0;

    for (int i = 0; i < 100; ++i)
    {
        const auto next = randomPermutation (random);
        rig.writeOrder (orderText (next));
        test::deliverMessages (10);

        {
            test::RealtimeGuard guard;
            rig.runBlock();
            allocations += guard.allocations();
            locks += guard.locks();
        }

        // The guarded block is the one that applied the change.
        ASSERT_EQ (rig.engine().getOrder(), next) << test::describeOrder (rig.engine().getOrder());
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
}

TEST (DspEngine, OrdersWrittenWhileAudioRunsEndInTheLastOrder)
{
    struct Case { const char* name; bool restoresOnHostThread; };
    for (const auto& c : { Case { "host thread restores states", true }, Case { "editor writes orders", false } })
    {
        SCOPED_TRACE (c.name);
        EngineRig rig;
        constexpr int writes = 300;

        std::atomic<bool> stopAudio { false };
        std::thread audio ([&] {
            juce::AudioBuffer<float> block (2, test::blockSize);
            juce::MidiBuffer midi;
            while (! stopAudio.load())
            {
                block.makeCopyOf (rig.input, true);
                rig.processor->processBlock (block, midi);
            }
        });

        // Whatever the moment, a reader sees a whole order, never half an exchange.
        auto orderStaysWhole = [&] {
            auto order = rig.engine().getOrder();
            std::sort (order.begin(), order.end());
            return order == identity;
        };

        Order last;
        juce::Random random (21);
        bool alwaysWhole = true;

        if (c.restoresOnHostThread)
        {
            std::vector<juce::MemoryBlock> blobs;
            for (int i = 0; i < writes; ++i)
                blobs.push_back (rig.stateWithOrder (orderText (last = randomPermutation (random))));

            std::atomic<bool> hostDone { false };
            std::thread host ([&] {
                for (const auto& blob : blobs)
                    rig.processor->setStateInformation (blob.getData(), (int) blob.getSize());
                hostDone = true;
            });

            while (! hostDone.load())
            {
                alwaysWhole = alwaysWhole && orderStaysWhole();
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            }
            host.join();
        }
        else
        {
            for (int i = 0; i < writes; ++i)
            {
                rig.writeOrder (orderText (last = randomPermutation (random)));
                if (i % 3 == 0) // some changes arrive together, some one by one
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
                alwaysWhole = alwaysWhole && orderStaysWhole();
            }
        }

        test::deliverMessages (10);
        stopAudio = true;
        audio.join();
        rig.runBlock();

        EXPECT_TRUE (alwaysWhole);
        EXPECT_EQ (rig.engine().getOrder(), last) << test::describeOrder (rig.engine().getOrder());
        rig.expectUnitsFollowTheirIdentifiers();
    }
}

//==============================================================================
// A reorder heard through a hard-ducking pumper synced to quarter notes, with
// the master stages off, so that the output is the chain's own: a -6 dBFS
// 440 Hz sine at 120 BPM, the order changed by a state restore where a cycle
// starts and the pump holds the sine some 30 dB down. Either the pumper is the
// one unit heard, or a unit that holds audio (the wow's lines, the reverb's
// tail) is heard with it and moves to its other side.
namespace
{
constexpr int reorderNear = 3 * (int) test::sampleRate;   // 6 beats: a quarter-note cycle starts here
constexpr int reorderFade = (int) (Processor::DspEngine::reorderFadeSeconds * test::sampleRate);
constexpr int levelWindow = (int) (0.002 * test::sampleRate);   // 2 ms

/** Rendered after the dip: the wow's wait for fresh signal in its lines and
    its ramp back (135 ms), and the reverb's tail well beyond. */
constexpr int heardAfterTheDip = (int) (0.3 * test::sampleRate);

/** Where the level is held to the chain's own: to the end of the hard duck
    that starts at the cycle start (159 ms with the attack between 0.45 and
    0.55), the stretch in which what a moved unit held from before the pump
    would stand out. Later, two reverbs fed alike but with other histories
    interfere each its own way, window by window. */
constexpr int duckHeldUntil = reorderNear + (int) (0.15 * test::sampleRate);

/** What the pump is heard with. */
enum class Heard { pumpAlone, wow, reverb };

/** Block sizes that put the exchange and the end of the fade on block edges
    and inside blocks, a second reorder that arrives while the fade runs, and
    a unit that holds audio moved across the pump. */
struct ReorderCase
{
    int blockSize;
    const char* where;
    int secondReorderAfter = 0;   // frames after the fade starts; 0: none, otherwise back to from
    Heard heard = Heard::pumpAlone;
    const char* from = "1,2,3,4,5";
    const char* to = "5,4,3,2,1";

    /** The fade is over by here, counted from its start. */
    int fadeSpan() const { return secondReorderAfter + 2 * reorderFade; }
};

const ReorderCase reorderCases[] {
    { 240, "exchange and fade end on block edges" },
    { 480, "exchange inside a block, fade end on its edge" },
    { 512, "exchange and fade end inside one block" },
    { 100, "exchange and fade end inside later blocks" },
    { 64, "a fade across eight short blocks" },
    { 64, "reversed back during the fade-out", 128 },
    { 64, "reversed back during the fade-in", 320 },
    { 512, "the wow moved behind the pump", 0, Heard::wow, "1,2,3,5,4", "1,2,3,4,5" },
    { 64, "the wow moved behind the pump", 0, Heard::wow, "1,2,3,5,4", "1,2,3,4,5" },
    { 240, "the wow moved in front of the pump", 0, Heard::wow, "1,2,3,4,5", "1,2,3,5,4" },
    { 512, "the reverb moved behind the pump", 0, Heard::reverb, "1,2,3,4,5", "1,2,4,3,5" },
    { 240, "the reverb moved in front of the pump", 0, Heard::reverb, "1,2,4,3,5", "1,2,3,4,5" },
};

enum class Reorder { never, beforeTheFirstBlock, nearTheCycleStart };

struct PumpedRender
{
    juce::AudioBuffer<float> output;

    /** The pump's gain envelope, frame by frame, as the pumper wrote it to its
        display ring; no display reads it, so frame i sits at slot i. */
    std::vector<float> envelope;

    int fadeStart = -1;   // the first frame of the block that applies the reorder

    float envelopeAt (int frame) const { return envelope[(size_t) (frame % SingleFifo::bufferSize)]; }
};

std::vector<std::pair<juce::String, float>> pumpedChainSettings (Heard heard)
{
    namespace Pu = Config::Pumper;
    std::vector<std::pair<juce::String, float>> settings {
        { Config::SamplePlayer::bypass.id, 1.0f }, { Config::BitCrusher::bypass.id, 1.0f },
        { Config::Chorus::bypass.id, heard == Heard::reverb ? 0.0f : 1.0f },
        { Config::Wow::bypass.id, heard == Heard::wow ? 0.0f : 1.0f },
        { Pu::pumperMix.id, 1.0f },  { Pu::pumperSync.id, 1.0f }, { Pu::pumperRateSync.id, 0.0f },
        { Pu::pumperDepth.id, 0.99f }, { Pu::pumperAttackBias.id, 0.5f },
        { Config::Gain::EQbypass.id, 0.0f }, { Config::Gain::COMPbypass.id, 0.0f }, { Config::Stereo::bypass.id, 0.0f },
    };

    if (heard == Heard::pumpAlone)
        return settings;

    // A cycle that holds the duck for its first third, then lets go quickly.
    settings.insert (settings.end(), { { Pu::pumperAttackStart.id, 0.45f }, { Pu::pumperAttackEnd.id, 0.55f } });

    if (heard == Heard::wow)
        settings.insert (settings.end(), { { Config::Wow::wowMix.id, 1.0f }, { Config::Wow::wowDepth.id, 0.6f } });
    else
        settings.insert (settings.end(), { { Config::Chorus::mix.id, 1.0f }, { Config::Chorus::chorusLC.id, 100.0f } });

    return settings;
}

PumpedRender renderPumpedChain (const ReorderCase& c, Reorder reorder)
{
    auto processor = test::preparedProcessor (test::sampleRate, c.blockSize);
    test::ReportingPlayHead playHead { test::Reporting::everyBlock, 120.0, test::sampleRate };
    processor->setPlayHead (&playHead);

    // The same drift in every render, so that they can be compared.
    if (auto* wow = dynamic_cast<WowFlutterProcessor*> (processor->dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::Wow)))
        wow->setSeed (5);

    for (const auto& [id, value] : pumpedChainSettings (c.heard))
        test::setParameter (*processor, id, value);

    const auto from = test::stateWithOrder (*processor, c.from);
    const auto to = test::stateWithOrder (*processor, c.to);

    // Applied in the first block, before anything is heard.
    restore (*processor, reorder == Reorder::beforeTheFirstBlock ? to : from);

    PumpedRender render;
    render.output = test::sine (440.0, 0.5012f, reorderNear + c.fadeSpan() + heardAfterTheDip + 4 * c.blockSize + 4096);
    juce::MidiBuffer midi;

    for (int start = 0; start < render.output.getNumSamples(); start += c.blockSize)
    {
        if (reorder == Reorder::nearTheCycleStart && render.fadeStart < 0 && start >= reorderNear)
        {
            restore (*processor, to);
            render.fadeStart = start;
        }

        if (c.secondReorderAfter > 0 && render.fadeStart >= 0 && start == render.fadeStart + c.secondReorderAfter)
            restore (*processor, from);

        juce::AudioBuffer<float> block (render.output.getArrayOfWritePointers(), 2, start,
                                        juce::jmin (c.blockSize, render.output.getNumSamples() - start));
        processor->processBlock (block, midi);
        playHead.advance (block.getNumSamples());
    }

    processor->setPlayHead (nullptr);
    render.envelope = processor->dspEngine->pumperFifo->buffer;
    return render;
}

std::string describe (const ReorderCase& c)
{
    return std::to_string (c.blockSize) + "-sample blocks: " + c.where + " (" + c.from + " -> " + c.to + ")";
}
} // namespace

TEST (DspEngine, ReorderIsNeverLouderThanTheChainAndDoesNotClick)
{
    for (const auto& c : reorderCases)
    {
        SCOPED_TRACE (describe (c));
        const auto changed = renderPumpedChain (c, Reorder::nearTheCycleStart);
        const auto before = renderPumpedChain (c, Reorder::never);
        const auto after = renderPumpedChain (c, Reorder::beforeTheFirstBlock);
        ASSERT_GE (changed.fadeStart, 0);

        // From just before the fade to the end of the duck: what a moved unit
        // held from its old place would pour out behind the pump here.
        const auto start = changed.fadeStart - levelWindow;
        const auto end = duckHeldUntil;

        // 2 ms hold 0.88 periods of the sine, so the level of a window swings
        // with the sine's phase by up to 1.08 dB peak to peak: a sine another
        // unit's delay has moved may be that much louder at the same moment.
        const auto excess = test::loudestExcessOverReferences (changed.output, { &before.output, &after.output },
                                                               start, end, levelWindow);
        EXPECT_LE (excess, 1.1f) << "the loudest 2 ms of the reorder against the chain's own output, in dB";

        // A dip steepens the chain's own steps by no more than the signal's
        // level over the fade length; a jump back to full gain would show.
        const auto ownStep = std::max (test::largestStep (before.output, start, end), test::largestStep (after.output, start, end));
        EXPECT_LE (test::largestStep (changed.output, start, end), 1.5f * ownStep);
    }
}

TEST (DspEngine, EachPieceAroundAReorderRunsAtItsOwnTransportPosition)
{
    // The block is cut where the units change places. A synced pump that saw
    // its block's start position for a piece later in the block would run
    // behind until the next block; at its own position its envelope runs on
    // as if nothing happened, and so, heard alone, does the output once the
    // pumper's band split, started afresh, has settled.
    for (const auto& c : reorderCases)
    {
        SCOPED_TRACE (describe (c));
        const auto changed = renderPumpedChain (c, Reorder::nearTheCycleStart);
        const auto unchanged = renderPumpedChain (c, Reorder::never);
        ASSERT_GE (changed.fadeStart, 0);
        const auto fadeEnd = changed.fadeStart + c.fadeSpan();
        const auto end = fadeEnd + 2 * c.blockSize;
        ASSERT_LT (end - changed.fadeStart, SingleFifo::bufferSize);

        float envelopeDifference = 0.0f, outputDifference = 0.0f;
        for (int i = changed.fadeStart; i < end; ++i)
            envelopeDifference = std::max (envelopeDifference, std::abs (changed.envelopeAt (i) - unchanged.envelopeAt (i)));

        // Heard alone, the pump sounds the same in either order. The split
        // forgets its start with the low cut's time constant, 8 ms at 20 Hz:
        // from a low band of 0.5 x 20 / 440 at most, 100 ms later less than 1e-7 is left.
        const auto settled = fadeEnd + (int) (0.1 * test::sampleRate);
        for (int channel = 0; channel < (c.heard == Heard::pumpAlone ? 2 : 0); ++channel)
            for (int i = settled; i < fadeEnd + heardAfterTheDip; ++i)
                outputDifference = std::max (outputDifference, std::abs (changed.output.getSample (channel, i)
                                                                         - unchanged.output.getSample (channel, i)));

        EXPECT_EQ (envelopeDifference, 0.0f) << "the pump's envelope through the reorder";
        EXPECT_LT (outputDifference, 1.0e-6f) << "the output once the band split has settled";
    }
}

TEST (DspEngine, AUnitWhoseInputStaysTheSameKeepsWhatItHolds)
{
    // The unit heard stands first; the two units behind it, bypassed, change
    // places. Its input is the chain's input either way, so it goes on with
    // what it holds, and the output is the chain's own but for the dip.
    struct Case { const char* name; const char* from; const char* to; std::vector<std::pair<juce::String, float>> heard; };
    const Case cases[] {
        { "the reverb goes on with its tail", "3,1,2,4,5", "3,1,2,5,4",
          { { Config::Chorus::bypass.id, 0.0f }, { Config::Chorus::mix.id, 1.0f }, { Config::Chorus::chorusLC.id, 100.0f } } },
        { "the wow goes on with its lines", "5,1,2,3,4", "5,1,2,4,3",
          // Without the drift, which moves once per block, so that the dip's cut does not move it.
          { { Config::Wow::bypass.id, 0.0f }, { Config::Wow::wowMix.id, 1.0f }, { Config::Wow::wowDepth.id, 0.6f },
            { Config::Wow::wowDrift.id, 0.0f } } },
    };
    constexpr int reorderAt = (int) test::sampleRate / 2;
    constexpr int renderLength = reorderAt + (int) test::sampleRate / 4;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int fadeStart = -1;

        const auto render = [&] (bool reorder)
        {
            auto processor = test::preparedProcessor();
            if (auto* wow = dynamic_cast<WowFlutterProcessor*> (processor->dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::Wow)))
                wow->setSeed (5);

            for (const auto* id : { &Config::SamplePlayer::bypass.id, &Config::BitCrusher::bypass.id, &Config::Chorus::bypass.id,
                                    &Config::Pumper::bypass.id, &Config::Wow::bypass.id })
                test::setParameter (*processor, *id, 1.0f);
            for (const auto* id : { &Config::Gain::EQbypass.id, &Config::Gain::COMPbypass.id, &Config::Stereo::bypass.id })
                test::setParameter (*processor, *id, 0.0f);
            for (const auto& [id, value] : c.heard)
                test::setParameter (*processor, id, value);

            restore (*processor, test::stateWithOrder (*processor, c.from));
            const auto to = test::stateWithOrder (*processor, c.to);

            auto output = test::sine (440.0, 0.5012f, renderLength);
            juce::MidiBuffer midi;
            for (int start = 0; start < renderLength; start += test::blockSize)
            {
                if (reorder && fadeStart < 0 && start >= reorderAt)
                {
                    restore (*processor, to);
                    fadeStart = start;
                }

                juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, juce::jmin (test::blockSize, renderLength - start));
                processor->processBlock (block, midi);
            }

            if (reorder)
            {
                EXPECT_EQ (orderText (processor->dspEngine->getOrder()), c.to);
            }
            return output;
        };

        const auto unchanged = render (false);
        const auto changed = render (true);
        ASSERT_GE (fadeStart, 0);
        const auto fadeEnd = fadeStart + 2 * reorderFade;

        float difference = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = fadeEnd; i < renderLength; ++i)
                difference = std::max (difference, std::abs (changed.getSample (channel, i) - unchanged.getSample (channel, i)));

        EXPECT_EQ (difference, 0.0f) << "the output after the dip";
        EXPECT_GT (test::rms (changed, 0, fadeEnd, 4 * reorderFade), 0.1f) << "heard after the dip";
    }
}

//==============================================================================
namespace Processor
{
/** Holds the chain's order lock on this thread while it lives, as a reader
    on another thread that is slow to let go would. Nothing may ask the engine
    for its order meanwhile: that waits for the lock. */
struct OrderLockHolder
{
    explicit OrderLockHolder (DspEngine& engine) : lock (engine.orderLock) {}

    const juce::SpinLock::ScopedLockType lock;
};
} // namespace Processor

TEST (DspEngine, AReorderThatCannotTakeItsLockKeepsTheOldOrderPlaying)
{
    // A reader holds the order lock for four blocks: from before the block
    // that would start the dip, or from inside the fade-out, so that the
    // exchanges cannot be taken at the silent sample.
    struct Case { const char* name; int blockSize; int blocksIntoTheDip; };
    const Case cases[] {
        { "lock taken before the dip", 512, 0 },
        { "lock taken during the fade-out", 192, 1 },
    };
    constexpr int heldBlocks = 4;
    constexpr int dip = 2 * reorderFade;
    constexpr int quietWindow = (int) (0.001 * test::sampleRate);   // 1 ms

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto reorderAt = 20 * c.blockSize;
        const auto renderLength = reorderAt + (c.blocksIntoTheDip + heldBlocks + 8) * c.blockSize;
        const auto lockedFrom = reorderAt + c.blocksIntoTheDip * c.blockSize;
        const auto lockedUntil = lockedFrom + heldBlocks * c.blockSize;

        std::vector<int> orderWhenReleased;
        const auto render = [&] (bool reorder)
        {
            auto processor = test::preparedProcessor (test::sampleRate, c.blockSize);

            // The master stages off, so that the output is the chain's own.
            for (const auto* id : { &Config::Gain::EQbypass.id, &Config::Gain::COMPbypass.id, &Config::Stereo::bypass.id })
                test::setParameter (*processor, *id, 0.0f);

            if (auto* wow = dynamic_cast<WowFlutterProcessor*> (processor->dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::Wow)))
                wow->setSeed (5);

            auto output = test::sine (440.0, 0.5012f, renderLength);
            juce::MidiBuffer midi;
            std::optional<Processor::OrderLockHolder> reader;

            for (int start = 0; start < renderLength; start += c.blockSize)
            {
                if (reorder && start == reorderAt)
                {
                    processor->apvts.state.setProperty (Config::Common::processorOrder.key, "5,4,3,2,1", nullptr);
                    test::deliverMessages (10);
                }

                if (reorder && start == lockedFrom)
                    reader.emplace (*processor->dspEngine);

                if (start == lockedUntil && reader.has_value())
                {
                    reader.reset();
                    orderWhenReleased = processor->dspEngine->getOrder();
                }

                juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, c.blockSize);
                processor->processBlock (block, midi);
            }

            if (reorder)
            {
                EXPECT_EQ (processor->dspEngine->getOrder(), (Order { 5, 4, 3, 2, 1 })) << "once the lock is free";
            }
            return output;
        };

        const auto untouched = render (false);
        const auto reordered = render (true);

        // The old order goes on while the lock is held: every block holds
        // sound, and it is never quieter than the chain's own for longer than a dip.
        EXPECT_EQ (orderWhenReleased, identity) << test::describeOrder (orderWhenReleased);

        int quiet = 0, longestQuiet = 0;
        for (int from = reorderAt; from + quietWindow <= lockedUntil; from += quietWindow)
        {
            const auto down = test::rms (untouched, 0, from, quietWindow) / std::max (test::rms (reordered, 0, from, quietWindow), 1.0e-9f);
            quiet = down > 10.0f ? quiet + quietWindow : 0;   // 20 dB down
            longestQuiet = std::max (longestQuiet, quiet);
        }
        EXPECT_LT (longestQuiet, dip) << "frames more than 20 dB below the chain while the lock is held";

        for (int start = lockedFrom; start < lockedUntil; start += c.blockSize)
            EXPECT_GT (test::rms (reordered, 0, start, c.blockSize), 0.1f * test::rms (untouched, 0, start, c.blockSize))
                << "the block at frame " << start;

        // Once the dip has come back, the old order plays on untouched.
        float difference = 0.0f;
        for (int i = lockedFrom + dip; i < lockedUntil; ++i)
            difference = std::max (difference, std::abs (reordered.getSample (0, i) - untouched.getSample (0, i)));
        EXPECT_EQ (difference, 0.0f);
    }
}
