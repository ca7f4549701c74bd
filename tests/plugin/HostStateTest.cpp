/*
 * Checks that restoring a saved state blob into a VentriskAudioProcessor takes effect, and shows
 * in getStateInformation, whichever thread calls setStateInformation. It also checks that a later
 * restore beats an earlier one whose effect was held back, and that only an LV2-wrapped processor
 * reports every value afterwards. Helpers build a blob from a fresh processor with one input gain,
 * read that gain back out of a saved ValueTree, and run the restore on one of three callers. A
 * ValueTree listener counts tree replacements and whether the message manager was locked during
 * each one.
 */
#include "ParameterReportLog.h"
#include "ScopedWrapperType.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Used both to set the parameter and to find the child in the saved tree whose "id" property
// matches it.
const juce::String inputGainId { "inputGain" };

/** A state blob of a processor whose input gain was set to the given dB. */
juce::MemoryBlock stateWithInputGain (float decibels)
{
    // A fresh processor, so the blob differs from defaults only in the input gain.
    VentriskAudioProcessor source;
    test::setParameter (source, inputGainId, decibels);
    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    return blob;
}

/** The input gain a state blob holds, in dB. */
float inputGainStoredIn (VentriskAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    // Reads the saved tree rather than the live parameter, so it shows what a host asking for the
    // state right now would get.
    const auto tree = juce::ValueTree::readFromData (blob.getData(), blob.getSize());
    return (float) tree.getChildWithProperty ("id", inputGainId).getProperty ("value");
}


enum class Caller
{
    messageThread,
    hostThreadWhileMessagesRun,
    hostThreadJoinedByTheMessageThread // the message thread waits for the host's call to end
};

void restoreOn (Caller caller, VentriskAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    const auto restore = [&] { processor.setStateInformation (blob.getData(), (int) blob.getSize()); };

    switch (caller)
    {
        case Caller::messageThread: restore(); break;
        case Caller::hostThreadWhileMessagesRun: test::onHostThread (restore); break;
        // The calling thread is blocked in join() until the restore returns, so it cannot do any
        // message-thread work during the call. Such work waits for later message delivery.
        case Caller::hostThreadJoinedByTheMessageThread: std::thread (restore).join(); break;
    }
}

/** Notes whether the message thread was held still each time the state was replaced. */
struct ReplacementWatcher : juce::ValueTree::Listener
{
    explicit ReplacementWatcher (juce::ValueTree& stateToWatch) : state (stateToWatch) { state.addListener (this); }
    ~ReplacementWatcher() override { state.removeListener (this); }

    // Called when the listened tree is replaced as a whole. The flag is AND-accumulated, so one
    // replacement without the message manager lock leaves it false.
    void valueTreeRedirected (juce::ValueTree&) override
    {
        ++replacements;
        heldMessageThread = heldMessageThread && juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
    }

    juce::ValueTree& state;
    int replacements = 0;
    // Starts true, so a watcher that saw no replacement still reads true. The replacements == 1
    // check in the test covers that case.
    bool heldMessageThread = true;
};
} // namespace

TEST (StateRestore, RestoredStateIsNeverLostWhicheverThreadRestoresIt)
{
    struct Case
    {
        const char* name;
        Caller caller;
        bool inForceWhenTheCallReturns;
    };

    // For the joined caller, the parameter is still at its 0 dB default when the call returns and
    // reaches 9 dB only once messages are delivered.
    const Case cases[] {
        { "message thread", Caller::messageThread, true },
        { "host thread, message loop running", Caller::hostThreadWhileMessagesRun, true },
        // Holding the message thread would wait for ever: the restore waits for its next turn.
        { "host thread joined by the message thread", Caller::hostThreadJoinedByTheMessageThread, false },
    };

    const auto blob = stateWithInputGain (9.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = test::preparedProcessor();
        ReplacementWatcher watcher (processor->apvts.state);

        restoreOn (c.caller, *processor, blob);

        // Holds for every caller, including the joined one whose parameter change is still
        // pending.
        EXPECT_FLOAT_EQ (inputGainStoredIn (*processor), 9.0f) << "the host asks for the state at once";
        EXPECT_FLOAT_EQ (test::parameterValue (*processor, inputGainId), c.inForceWhenTheCallReturns ? 9.0f : 0.0f);

        test::deliverMessages (20);
        EXPECT_FLOAT_EQ (test::parameterValue (*processor, inputGainId), 9.0f);
        EXPECT_FLOAT_EQ (inputGainStoredIn (*processor), 9.0f);
        // Exactly one replacement: a held-back restore must not replace the tree again when it
        // finally runs.
        EXPECT_EQ (watcher.replacements, 1);
        EXPECT_TRUE (watcher.heldMessageThread) << "the tree was swapped while the message thread ran";
    }
}

TEST (StateRestore, TheLatestRestoreWins)
{
    struct Case
    {
        const char* name;
        Caller first, second;
    };

    // Each case first makes a joined restore whose effect is held back. When that restore runs
    // later, it must not overwrite the second, newer state.
    const Case cases[] {
        { "waiting restore, then one on the message thread", Caller::hostThreadJoinedByTheMessageThread, Caller::messageThread },
        { "two waiting restores", Caller::hostThreadJoinedByTheMessageThread, Caller::hostThreadJoinedByTheMessageThread },
        { "waiting restore, then one from a host thread", Caller::hostThreadJoinedByTheMessageThread, Caller::hostThreadWhileMessagesRun },
    };

    const auto earlier = stateWithInputGain (-6.0f);
    const auto later = stateWithInputGain (6.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = test::preparedProcessor();

        restoreOn (c.first, *processor, earlier);
        restoreOn (c.second, *processor, later);
        test::deliverMessages (20);

        // 6 dB from the later blob, not -6 dB from the earlier one.
        EXPECT_FLOAT_EQ (test::parameterValue (*processor, inputGainId), 6.0f);
        EXPECT_FLOAT_EQ (inputGainStoredIn (*processor), 6.0f);
    }
}

TEST (StateRestore, OnlyAnLv2HostIsToldEveryValueOnceTheRestoreIsInForce)
{
    struct Case
    {
        const char* name;
        juce::AudioProcessor::WrapperType wrapper;
        Caller caller;
        bool toldEveryValue;
    };

    // An LV2 host hears of the values the restore left as they were too; a
    // VST3 host only of the one it changed, as before.
    const Case cases[] {
        { "LV2, message thread", juce::AudioProcessor::wrapperType_LV2, Caller::messageThread, true },
        { "LV2, host thread", juce::AudioProcessor::wrapperType_LV2, Caller::hostThreadWhileMessagesRun, true },
        { "LV2, restore waiting for the message thread", juce::AudioProcessor::wrapperType_LV2, Caller::hostThreadJoinedByTheMessageThread, true },
        { "VST3, message thread", juce::AudioProcessor::wrapperType_VST3, Caller::messageThread, false },
        { "VST3, restore waiting for the message thread", juce::AudioProcessor::wrapperType_VST3, Caller::hostThreadJoinedByTheMessageThread, false },
    };

    const auto blob = stateWithInputGain (9.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The immediately invoked lambda keeps the wrapper-type scope alive only while the
        // processor is built.
        auto processor = [&c] { const test::ScopedWrapperType madeBy (c.wrapper); return test::preparedProcessor(); }();
        const auto inputGainIndex = processor->apvts.getParameter (inputGainId)->getParameterIndex();
        // Attached after preparation, so only reports caused by the restore are counted.
        test::ParameterReportLog host (*processor);

        restoreOn (c.caller, *processor, blob);
        test::deliverMessages (20);
        // Stops this case if the restore failed, since the report checks would then mean nothing.
        ASSERT_FLOAT_EQ (test::parameterValue (*processor, inputGainId), 9.0f);

        if (c.toldEveryValue)
        {
            EXPECT_EQ (host.unreportedValues(), "");
        }
        else
        {
            // The VST3 host hears of exactly one parameter, reported once: the input gain, the
            // only value the blob changes from its default.
            EXPECT_EQ (host.parametersReported(), 1);
            EXPECT_EQ (host.timesReported (inputGainIndex), 1);
        }

        // Reports must reach the host neither as gestures nor as state-change notices.
        EXPECT_EQ (host.gestures(), 0);
        EXPECT_EQ (host.stateChanges(), 0);
    }
}

TEST (StateRestore, SavingFromAHostThreadTheMessageThreadWaitsForStillGivesTheState)
{
    auto processor = test::preparedProcessor();
    test::setParameter (*processor, inputGainId, -3.0f);

    // Holding the message thread would never succeed here: the save must not hang.
    float saved = 0.0f;
    // The test thread joins this thread, so the save must finish without any help from the message
    // thread.
    std::thread ([&] { saved = inputGainStoredIn (*processor); }).join();

    EXPECT_FLOAT_EQ (saved, -3.0f);
}
