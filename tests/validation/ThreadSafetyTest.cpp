// Parameters, audio and the chain order moving on three threads at once, as
// in a host with automation playing while the user drags units around.

#include "RealtimeGuard.h"
#include "TestSignals.h"
#include "validation/ValidationRig.h"

#include "dsp/DspEngine.h"
#include "plugin/SwitchFade.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (ThreadSafety, ParametersOnOneThreadBlocksOnAnotherAndReordersFromTheMessageThread)
{
    auto processor = test::preparedProcessor (test::sampleRate, 32);
    test::switchEveryUnitOn (*processor);

    std::atomic<bool> stop { false };
    std::atomic<int> badBlocks { 0 };
    std::atomic<std::size_t> allocations { 0 }, locks { 0 };

    std::thread audio ([&] {
        auto input = test::noise (32, 2, 0.5f, 8);
        juce::AudioBuffer<float> buffer (2, 32);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.makeCopyOf (input, true);
            test::RealtimeGuard guard;
            processor->processBlock (buffer, midi);
            allocations += guard.allocations();
            locks += guard.locks();
            if (test::firstBadSample (buffer) >= 0)
                ++badBlocks;
        }
    });

    std::thread automation ([&] {
        juce::Random random (9);
        while (! stop.load())
            for (auto* parameter : processor->getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());
    });

    // The order is written every few milliseconds on the message thread,
    // whose loop delivers it to the chain.
    juce::Random random (10);
    juce::String lastOrder;
    for (int i = 0; i < 150; ++i)
    {
        lastOrder = test::randomOrderText (random);
        processor->apvts.state.setProperty (Config::Common::processorOrder.key, lastOrder, nullptr);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3);
    }

    stop.store (true);
    automation.join();
    audio.join();

    // With automation stopped, the blocks of the master bypass's fade and the
    // chain's fade around a reorder take the chain to the last order.
    test::setParameter (*processor, "masterBypass", 0.0f);
    const auto fadeSamples = (int) (test::sampleRate * (SwitchFade::fadeSeconds + 2.0 * Processor::DspEngine::reorderFadeSeconds));
    juce::MidiBuffer midi;
    for (int done = 0; done <= fadeSamples; done += 32)
    {
        auto buffer = test::noise (32, 2, 0.5f, 4);
        processor->processBlock (buffer, midi);
    }

    std::vector<int> expected;
    for (const auto& token : juce::StringArray::fromTokens (lastOrder, ",", {}))
        expected.push_back (token.getIntValue());

    EXPECT_EQ (processor->dspEngine->getOrder(), expected);
    EXPECT_EQ (badBlocks.load(), 0);
    if (test::RealtimeGuard::isActive())
    {
        EXPECT_EQ (allocations.load(), 0u);
        EXPECT_EQ (locks.load(), 0u);
    }
}
