#include "dsp/DspEngine.h"
#include "plugin/ProcessorOrderHelper.h"

#include "RealtimeGuard.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

    /** A state blob like this processor's, but holding the given order text. */
    juce::MemoryBlock stateWithOrder (const juce::String& text)
    {
        auto state = processor->apvts.copyState();
        state.setProperty (Config::Common::processorOrder.key, text, nullptr);
        juce::MemoryBlock blob;
        juce::MemoryOutputStream stream (blob, false);
        state.writeToStream (stream);
        return blob;
    }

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
