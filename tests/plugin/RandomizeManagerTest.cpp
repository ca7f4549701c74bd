#include "ScopedWrapperType.h"
#include "dsp/ParameterTreeRig.h"

#include "plugin/Config.h"
#include "plugin/HostValueReport.h"
#include "plugin/RandomizeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <thread>

namespace
{
using Utilities::RandomizeManager;
namespace Chorus = Config::Chorus;

/** Records every parameter change the host would hear, by parameter id. */
struct HostLog : juce::AudioProcessorListener
{
    explicit HostLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor* source, int index, float newValue) override
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (source->getParameters()[index]);
        changes[parameter->getParameterID()].push_back ({ tick, newValue });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    struct Change
    {
        int tick;
        float value;
    };

    int count (const juce::String& id) const
    {
        const auto found = changes.find (id);
        return found == changes.end() ? 0 : (int) found->second.size();
    }

    int total() const
    {
        auto sum = 0;
        for (const auto& entry : changes)
            sum += (int) entry.second.size();
        return sum;
    }

    juce::AudioProcessor& processor;
    std::map<juce::String, std::vector<Change>> changes;
    int tick = 0;
};

/** A randomiser on the full parameter tree, ticked by hand. */
struct RandomiserRig
{
    void set (const juce::String& id, float plainValue) { tree.set (id, plainValue); }

    void ticks (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++log.tick;
            randomiser->handleAsyncUpdate();
        }
    }

    test::ParameterTreeRig tree;
    std::unique_ptr<RandomizeManager> randomiser = std::make_unique<RandomizeManager> (tree.apvts);
    HostLog log { tree };
};

/** Where a step may land, from the step's formula: a deviation of at most
    (1 + s / 2) / 100 around the centre, then 1 % toward the range's middle,
    then limited to the range. */
struct StepBounds
{
    float lowest, highest;
};

StepBounds stepBounds (float centre, float speed, float low, float high)
{
    const auto deviation = (1.0f + speed * 0.5f) * 0.01f;
    const auto middle = (low + high) * 0.5f;
    const auto pulled = [&] (float v) { return v + (middle - v) * 0.01f; };
    const auto limited = [&] (float v) { return juce::jlimit (low, high, v); };
    return { limited (pulled (centre - deviation)), limited (pulled (centre + deviation)) };
}

constexpr float snapTolerance = 2.0e-5f; // "chorusRate" snaps to 0.01 of 1000
} // namespace

//==============================================================================
TEST (RandomizeManager, StepsEveryPeriodPlusOneTicksAtEachSpeed)
{
    struct Case { float speed; int period; };
    constexpr Case cases[] { { 10.0f, 1 }, { 5.0f, 2 }, { 2.5f, 8 }, { 1.0f, 31 }, { 0.5f, 89 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("speed " + juce::String (c.speed));
        EXPECT_EQ (RandomizeManager::stepPeriod (c.speed), c.period);

        RandomiserRig rig;
        rig.set (Chorus::randomizeSpeed.id, c.speed);
        rig.ticks (3 * (c.period + 1));

        const auto& steps = rig.log.changes[Chorus::rate.id];
        ASSERT_EQ ((int) steps.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (steps[(size_t) i].tick, (i + 1) * (c.period + 1));
    }
}

TEST (RandomizeManager, ChangesNothingWhileEverySpeedIsZero)
{
    RandomiserRig rig;
    rig.ticks (500);
    EXPECT_EQ (rig.log.total(), 0);
}

TEST (RandomizeManager, StepsStayAroundTheCentreInsideTheRange)
{
    struct Case { const char* name; float centre, low, high, speed; };
    constexpr Case cases[] {
        { "full range, default rate", 540.0f, 0.0f, 1.0f, 10.0f }, // jitters around 0.54, never drifts
        { "full range, slow", 300.0f, 0.0f, 1.0f, 5.0f },
        { "equal bounds", 540.0f, 0.3f, 0.3f, 10.0f },             // straight to 0.3 and stays
        { "range above the centre", 100.0f, 0.5f, 0.6f, 10.0f },   // held at the low bound
        { "narrow range across the centre", 500.0f, 0.48f, 0.52f, 10.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RandomiserRig rig;
        rig.set (Chorus::randomRateLow.id, c.low);
        rig.set (Chorus::randomRateHigh.id, c.high);
        rig.set (Chorus::rate.id, c.centre);
        rig.set (Chorus::randomizeSpeed.id, c.speed);
        rig.log.changes.clear();

        rig.ticks (400);

        const auto bounds = stepBounds (c.centre / 1000.0f, c.speed, c.low, c.high);
        const auto& steps = rig.log.changes[Chorus::rate.id];
        ASSERT_GE (steps.size(), 100u);

        auto lowest = 1.0f, highest = 0.0f;
        for (const auto& step : steps)
        {
            lowest = std::min (lowest, step.value);
            highest = std::max (highest, step.value);
        }

        EXPECT_GE (lowest, bounds.lowest - snapTolerance);
        EXPECT_LE (highest, bounds.highest + snapTolerance);
        if (bounds.highest - bounds.lowest > 0.01f) // it does move, over most of the allowed spread
        {
            EXPECT_GT (highest - lowest, 0.5f * (bounds.highest - bounds.lowest));
        }
    }
}

TEST (RandomizeManager, ALowBoundAboveTheHighBoundGivesOneOrTheOther)
{
    RandomiserRig rig;
    rig.set (Chorus::randomRateLow.id, 0.8f);
    rig.set (Chorus::randomRateHigh.id, 0.2f);
    rig.set (Chorus::rate.id, 800.0f); // draws fall on both sides of 0.8
    rig.set (Chorus::randomizeSpeed.id, 10.0f);
    rig.log.changes.clear();

    rig.ticks (400);

    auto lows = 0, highs = 0;
    for (const auto& step : rig.log.changes[Chorus::rate.id])
    {
        const auto isLow = std::abs (step.value - 0.8f) < snapTolerance;
        const auto isHigh = std::abs (step.value - 0.2f) < snapTolerance;
        EXPECT_TRUE (isLow || isHigh) << step.value;
        lows += isLow ? 1 : 0;
        highs += isHigh ? 1 : 0;
    }

    EXPECT_GT (lows, 0);
    EXPECT_GT (highs, 0);
}

TEST (RandomizeManager, ABypassedEffectFreezesAndResumesFromItsCounters)
{
    // Each gate freezes exactly its own group; the wave shaper's amount
    // belongs to the bit crusher's group, not to the wave shaper's bypass.
    struct Case { juce::String gate, speed, target; bool freezes; };
    const Case cases[] {
        { Chorus::bypass.id, Chorus::randomizeSpeed.id, Chorus::rate.id, true },
        { Chorus::bypass.id, Chorus::randomizeSpeed.id, Chorus::mix.id, true },
        { Config::BitCrusher::bypass.id, Config::BitCrusher::randomizeSpeed.id, Config::WaveShaper::waveShaperDryWet.id, true },
        { Config::WaveShaper::bypass.id, Config::BitCrusher::randomizeSpeed.id, Config::WaveShaper::waveShaperDryWet.id, false },
        { Config::Wow::bypass.id, Config::Wow::randomizeSpeed.id, Config::Wow::wowMix.id, true },
        { Config::Pumper::bypass.id, Config::Wow::randomizeSpeed.id, Config::Wow::wowMix.id, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gate + " / " + c.target);
        RandomiserRig rig;
        rig.set (c.speed, 1.0f); // a step every 32 ticks

        rig.ticks (20);
        rig.set (c.gate, 1.0f);
        rig.ticks (100);

        if (! c.freezes)
        {
            EXPECT_GT (rig.log.count (c.target), 0);
            continue;
        }

        EXPECT_EQ (rig.log.count (c.target), 0);

        // 20 ticks were counted before the freeze: the step comes 12 ticks after it ends.
        rig.set (c.gate, 0.0f);
        rig.ticks (11);
        EXPECT_EQ (rig.log.count (c.target), 0);
        rig.ticks (1);
        EXPECT_EQ (rig.log.count (c.target), 1);
    }
}

TEST (RandomizeManager, AChangeByAnyoneElseBecomesTheNewCentreAndRestartsTheCount)
{
    struct Case { const char* name; bool fromHostThread; };
    constexpr Case cases[] { { "editor", false }, { "host automation", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RandomiserRig rig;
        rig.set (Chorus::randomizeSpeed.id, 5.0f); // a step every 3 ticks
        rig.ticks (7);                             // steps at 3 and 6, one tick counted since

        const auto moveByHand = [&] { rig.set (Chorus::rate.id, 200.0f); };
        if (c.fromHostThread)
            std::thread (moveByHand).join();
        else
            moveByHand();

        rig.log.changes.clear();
        rig.ticks (2);
        EXPECT_EQ (rig.log.count (Chorus::rate.id), 0); // a full period later, not one tick later
        rig.ticks (1);
        ASSERT_EQ (rig.log.count (Chorus::rate.id), 1);

        rig.ticks (300);
        const auto bounds = stepBounds (0.2f, 5.0f, 0.0f, 1.0f);
        for (const auto& step : rig.log.changes[Chorus::rate.id])
        {
            EXPECT_GE (step.value, bounds.lowest - snapTolerance);
            EXPECT_LE (step.value, bounds.highest + snapTolerance);
        }
    }
}

TEST (RandomizeManager, TellingAnLv2HostTheValueInForceIsNoChangeByAnyoneElse)
{
    auto rig = [] { const test::ScopedWrapperType lv2 (juce::AudioProcessor::WrapperType::wrapperType_LV2); return std::make_unique<RandomiserRig>(); }();
    rig->set (Chorus::randomizeSpeed.id, 5.0f); // a step every 3 ticks
    rig->ticks (7);                             // steps at 3 and 6, one tick counted since

    HostValueReport::reportEveryValueToLv2Host (rig->tree);
    ASSERT_EQ (rig->log.count (Chorus::rate.id), 3) << "the report reached the host";

    // The count goes on: the next step comes two ticks later, not a full period.
    rig->log.changes.clear();
    rig->ticks (2);
    EXPECT_EQ (rig->log.count (Chorus::rate.id), 1);
}

TEST (RandomizeManager, ItsThreadDrivesStepsThroughARunningMessageLoop)
{
    struct Case { float speed; bool moves; };
    constexpr Case cases[] { { 0.0f, false }, { 5.0f, true }, { 10.0f, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("speed " + juce::String (c.speed));
        test::ParameterTreeRig tree;
        tree.set (Chorus::randomizeSpeed.id, c.speed);
        HostLog log (tree);

        auto randomiser = std::make_unique<RandomizeManager> (tree.apvts);
        EXPECT_EQ (randomiser->getThreadName(), "Randomize thread");
        randomiser->startThread (juce::Thread::Priority::normal);

        // Up to three seconds for a moving case (two steps take a tenth of that); a
        // still one gets a fifth of a second, plenty of ticks to show any change.
        auto* messageManager = juce::MessageManager::getInstance();
        const auto slices = c.moves ? 150 : 10;
        for (int slice = 0; slice < slices && log.count (Chorus::rate.id) < 2; ++slice)
            messageManager->runDispatchLoopUntil (20);

        if (c.moves)
        {
            ASSERT_GE (log.count (Chorus::rate.id), 2);

            // A fresh instance jitters around the default 540 of 1000.
            const auto bounds = stepBounds (0.54f, c.speed, 0.0f, 1.0f);
            for (const auto& change : log.changes[Chorus::rate.id])
            {
                EXPECT_GE (change.value, bounds.lowest - snapTolerance);
                EXPECT_LE (change.value, bounds.highest + snapTolerance);
            }
        }
        else
        {
            EXPECT_EQ (log.total(), 0);
        }

        // Once destroyed, no tick is left waiting to run on a dead object.
        randomiser.reset();
        const auto changesAtStop = log.total();
        messageManager->runDispatchLoopUntil (50);
        EXPECT_EQ (log.total(), changesAtStop);
    }
}

TEST (RandomizeManager, ItsThreadAsksForTicksOnlyWhenAStepCanMoveSomething)
{
    struct Case { const char* name; float speed; bool bypassed; bool moves; };
    constexpr Case cases[] { { "every speed zero", 0.0f, false, false },
                             { "moving effect bypassed", 5.0f, true, false },
                             { "moving effect on", 5.0f, false, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::ParameterTreeRig tree;
        tree.set (Chorus::randomizeSpeed.id, c.speed);
        tree.set (Chorus::bypass.id, c.bypassed ? 1.0f : 0.0f);
        HostLog log (tree);

        RandomizeManager randomiser (tree.apvts);
        EXPECT_EQ (randomiser.canMoveAnything(), c.moves);
        randomiser.startThread (juce::Thread::Priority::normal);

        // Several tick intervals without a message loop: only a randomiser
        // that can move something leaves work waiting for the message thread.
        juce::Thread::sleep (5 * RandomizeManager::tickMilliseconds);
        EXPECT_EQ (randomiser.isUpdatePending(), c.moves);

        auto* messageManager = juce::MessageManager::getInstance();
        for (int slice = 0; slice < 50 && log.count (Chorus::rate.id) < 2; ++slice)
            messageManager->runDispatchLoopUntil (20);

        EXPECT_EQ (log.count (Chorus::rate.id) >= 2, c.moves);
        randomiser.stopThread (RandomizeManager::stopTimeoutMilliseconds);
    }
}
