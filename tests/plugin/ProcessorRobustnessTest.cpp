/*
 * Checks that the processor stays usable when it is misused. The cases are blocks before
 * prepareToPlay, a block far longer than announced, NaN, infinite or huge samples, preparing again
 * at a new rate, and sample rates of zero, below zero or NaN. Each test builds its own processor
 * and checks either the exact output or that it stays finite and keeps the expected level.
 */
#include "TestSignals.h"

#include <gtest/gtest.h>

TEST (ProcessorRobustness, BlocksBeforePrepareToPlayPassThrough)
{
    VentriskAudioProcessor processor;
    auto buffer = test::noise (1024, 2, 0.5f, 1);
    const auto input = buffer;
    test::process (processor, buffer, 1024);

    // memcmp compares bytes, so every sample must pass through bit for bit.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (0, std::memcmp (buffer.getReadPointer (channel), input.getReadPointer (channel), 1024 * sizeof (float)));
}

TEST (ProcessorRobustness, BlocksLongerThanPreparedAreProcessedWhole)
{
    // The processor is prepared for 64-sample blocks, yet the call below hands it 48000 at once.
    auto processor = test::preparedProcessor (test::sampleRate, 64);
    test::setParameter (*processor, "eqBypass", 0.0f);
    test::setParameter (*processor, "compBypass", 0.0f);
    test::setParameter (*processor, "stereoBypass", 0.0f);
    test::setParameter (*processor, "outputGain", -6.0f);

    // One block of a second, 750 times the announced size.
    auto buffer = test::sine (1000.0, 0.1f, 48000);
    const auto input = test::rms (buffer, 0, 24000);
    test::process (*processor, buffer, 48000);

    EXPECT_NEAR (test::decibels (test::rms (buffer, 0, 24000) / input), -6.0f, 0.01f);
}

TEST (ProcessorRobustness, NonFiniteInputDoesNotPoisonLaterBlocks)
{
    struct Case { const char* name; float value; };
    for (auto [name, value] : { Case { "NaN", std::numeric_limits<float>::quiet_NaN() },
                                Case { "infinity", std::numeric_limits<float>::infinity() },
                                Case { "huge", 3.0e38f } })
    {
        SCOPED_TRACE (name);
        auto processor = test::preparedProcessor();
        test::setParameter (*processor, "inputGain", 12.0f);
        test::setParameter (*processor, "peakGain", 15.0f);

        auto bad = test::sine (1000.0, 0.1f, 2048);
        // Ten samples on channel 0 are set to the bad value. 3e38 times the +12 dB gain (about
        // 3.98) is about 1.2e39, beyond the largest float, so the huge case overflows as well.
        for (int i = 100; i < 110; ++i)
            bad.setSample (0, i, value);
        test::process (*processor, bad);
        EXPECT_TRUE (test::isFinite (bad));

        auto good = test::sine (1000.0, 0.1f, 48000);
        test::process (*processor, good);
        EXPECT_TRUE (test::isFinite (good));
        // A 0.1 sine has an RMS of about 0.0707, so a value above 0.1 shows the output is not left
        // silent after the bad block.
        EXPECT_GT (test::rms (good, 0, 24000), 0.1f) << "the signal comes back";
        EXPECT_TRUE (std::isfinite (processor->outputLevelLeft().load()));
    }
}

TEST (ProcessorRobustness, PreparingAgainAtAnotherRateWorksWithoutRelease)
{
    auto processor = test::preparedProcessor (44100.0, 256);
    auto first = test::noise (4096, 2, 0.5f, 2);
    test::process (*processor, first, 256);

    processor->setRateAndBufferSizeDetails (96000.0, 1024);
    processor->prepareToPlay (96000.0, 1024);
    // Preparing twice at the new rate, with no release in between, must still leave the processor
    // working.
    processor->prepareToPlay (96000.0, 1024);

    auto second = test::sine (1000.0, 0.1f, 96000, 2, 96000.0);
    test::process (*processor, second, 1024);
    EXPECT_TRUE (test::isFinite (second));
    // The reference is the input RMS, 0.1 / sqrt(2), so the default chain is expected to stay
    // within 0.1 dB of flat at 1 kHz.
    EXPECT_NEAR (test::decibels (test::rms (second, 0, 48000) / (0.1f / std::sqrt (2.0f))), 0.0f, 0.1f);
}

TEST (ProcessorRobustness, UnusableSampleRatesLeaveTheProcessorPassingThrough)
{
    for (double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN() })
    {
        VentriskAudioProcessor processor;
        processor.prepareToPlay (rate, 512);

        auto buffer = test::noise (512, 2, 0.5f, 4);
        const auto input = buffer;
        test::process (processor, buffer);
        // Only one sample is compared per rate, and NaN is one of the rates tried.
        EXPECT_EQ (buffer.getSample (0, 17), input.getSample (0, 17)) << rate;
    }
}
