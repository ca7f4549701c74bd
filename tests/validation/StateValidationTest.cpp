// The state blob as a host uses it: saved with every parameter moved,
// restored into a fresh instance, and restored from a host thread while the
// editor and the audio thread are busy.

#include "TestSignals.h"
#include "validation/ValidationRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using test::stateOf;

/** The distance within which a restored value counts as the saved one: the
    parameter's step (an exact match for switches and choices). */
float stepOf (juce::RangedAudioParameter& parameter)
{
    if (auto* f = dynamic_cast<juce::AudioParameterFloat*> (&parameter))
        return juce::jmax (f->range.interval, 1.0e-6f);
    return 0.0f;
}

/** Every parameter of restored holds the value it has in saved, within its step. */
void expectSameParameters (VentriskAudioProcessor& saved, VentriskAudioProcessor& restored)
{
    for (auto* parameter : saved.getParameters())
    {
        auto& source = *static_cast<juce::RangedAudioParameter*> (parameter);
        auto* target = restored.apvts.getParameter (source.paramID);
        ASSERT_NE (target, nullptr) << source.paramID;

        const auto expected = source.convertFrom0to1 (source.getValue());
        EXPECT_NEAR (target->convertFrom0to1 (target->getValue()), expected, stepOf (source)) << source.paramID;
        // What the audio thread reads, not only what the host sees.
        EXPECT_NEAR (restored.apvts.getRawParameterValue (source.paramID)->load(), expected, stepOf (source)) << source.paramID;
    }
}
} // namespace

TEST (StateValidation, RandomisedStateComesBackIntoAFreshInstanceAndSavesByteIdentical)
{
    for (juce::int64 seed : { 1, 2, 3, 4, 5 })
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        juce::Random random (seed);

        VentriskAudioProcessor original;
        test::randomiseEveryParameter (original, random);
        original.apvts.state.setProperty (Config::Common::processorOrder.key, test::randomOrderText (random), nullptr);
        const auto saved = stateOf (original);

        VentriskAudioProcessor restored;
        restored.setStateInformation (saved.getData(), (int) saved.getSize());

        expectSameParameters (original, restored);
        EXPECT_EQ (restored.apvts.state.getProperty (Config::Common::processorOrder.key),
                   original.apvts.state.getProperty (Config::Common::processorOrder.key));

        const auto savedAgain = stateOf (restored);
        EXPECT_TRUE (savedAgain == saved) << "a restored state saves to other bytes";
    }
}

TEST (ThreadSafety, RestoringFromAHostThreadWhileEditingAndPlayingKeepsTheRestoredState)
{
    auto processor = test::preparedProcessor (test::sampleRate, 32);
    test::switchEveryUnitOn (*processor);

    // Two different states to restore; the last one restored must win.
    juce::Random random (77);
    VentriskAudioProcessor other, target;
    test::randomiseEveryParameter (other, random);
    test::randomiseEveryParameter (target, random);
    for (auto* p : { &other, &target })
    {
        // Audible and running, so the audio thread works through every restore.
        test::setParameter (*p, "masterBypass", 0.0f);
        // The randomiser moving parameters on its own would hide a lost restore.
        for (const auto* speed : { "samplePlayerRandom", "chorusRandom", "bitcursherRandom", "pumperRandom", "wowRandom" })
            test::setParameter (*p, speed, 0.0f);
        p->apvts.state.setProperty (Config::Common::processorOrder.key, test::randomOrderText (random), nullptr);
    }
    const auto otherBlob = stateOf (other);
    const auto targetBlob = stateOf (target);

    std::atomic<bool> stopAudio { false }, editing { true };
    std::atomic<int> badBlocks { 0 };

    std::thread audio ([&] {
        auto input = test::noise (32, 2, 0.5f, 3);
        juce::AudioBuffer<float> buffer (2, 32);
        juce::MidiBuffer midi;
        while (! stopAudio.load())
        {
            buffer.makeCopyOf (input, true);
            processor->processBlock (buffer, midi);
            if (test::firstBadSample (buffer) >= 0)
                ++badBlocks;
        }
    });

    std::thread host ([&] {
        for (int i = 0; i < 60; ++i)
        {
            const auto& blob = i % 2 == 0 ? otherBlob : targetBlob;
            processor->setStateInformation (blob.getData(), (int) blob.getSize());
        }
        editing.store (false);
    });

    // The message thread: the editor moving controls, and JUCE's own timers
    // (which copy parameter values into the state tree) running.
    juce::Random edits (5);
    while (editing.load())
    {
        test::moveRandomParameter (*processor, edits);
        // Randomiser speeds stay at zero here for the same reason.
        for (const auto* speed : { "samplePlayerRandom", "chorusRandom", "bitcursherRandom", "pumperRandom", "wowRandom" })
            test::setParameter (*processor, speed, 0.0f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    host.join();

    // The host restores once more after the edits have stopped: that state must hold.
    test::onHostThread ([&] { processor->setStateInformation (targetBlob.getData(), (int) targetBlob.getSize()); });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    stopAudio.store (true);
    audio.join();

    // One more block applies the restored chain order.
    auto buffer = test::noise (32, 2, 0.5f, 4);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    EXPECT_EQ (badBlocks.load(), 0);
    expectSameParameters (target, *processor);

    std::vector<int> expectedOrder;
    for (const auto& token : juce::StringArray::fromTokens (
             target.apvts.state.getProperty (Config::Common::processorOrder.key).toString(), ",", {}))
        expectedOrder.push_back (token.getIntValue());
    EXPECT_EQ (processor->dspEngine->getOrder(), expectedOrder);
}

TEST (ThreadSafety, SavingFromAHostThreadWhileTheEditorChangesTheStateGivesWholeStates)
{
    auto processor = test::preparedProcessor (test::sampleRate, 32);

    std::atomic<bool> saving { true };
    std::atomic<int> brokenStates { 0 }, saves { 0 };

    // LV2 hosts, for one, save from their own thread while the editor runs.
    std::thread host ([&] {
        for (int i = 0; i < 200; ++i)
        {
            juce::MemoryBlock blob;
            processor->getStateInformation (blob);
            const auto tree = VentriskAudioProcessor::decodeState (blob.getData(), blob.getSize());
            const auto order = juce::StringArray::fromTokens (tree.getProperty (Config::Common::processorOrder.key).toString(), ",", {});
            if (! tree.isValid() || order.size() != 5)
                ++brokenStates;
            ++saves;
        }
        saving.store (false);
    });

    // The editor: the chain orderer, the preset bar's name and the modified mark.
    juce::Random random (9);
    for (int i = 0; saving.load(); ++i)
    {
        processor->apvts.state.setProperty (Config::Common::processorOrder.key, test::randomOrderText (random), nullptr);
        processor->presetManager->presetNameValue = "Name " + juce::String (i);
        test::moveRandomParameter (*processor, random);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    host.join();

    EXPECT_EQ (saves.load(), 200);
    EXPECT_EQ (brokenStates.load(), 0);
}
