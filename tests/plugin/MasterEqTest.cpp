/*
 * Checks that the master EQ's peak filter, once boosted and then set back to 0 dB, keeps running
 * only while its tail rings and afterwards gives exactly what an EQ that was never boosted gives.
 */
#include "TestSignals.h"
#include "dsp/ParameterTreeRig.h"

#include "plugin/Config.h"
#include "plugin/MasterEq.h"

#include <gtest/gtest.h>

TEST (MasterEq, APeakGainBackAtZeroDecibelsSkipsThePeakFilterAgain)
{
    // Boosted, then brought back to 0 dB: once its tail is over the peak filter
    // is skipped again, and the EQ gives what an EQ never boosted gives.
    test::ParameterTreeRig boosted, flat;
    boosted.set (Config::Filter::peakGain.id, 12.0f);
    MasterEq eq (boosted.apvts), reference (flat.apvts);
    const juce::dsp::ProcessSpec spec { test::sampleRate, (juce::uint32) test::blockSize, 2 };
    eq.prepare (spec);
    reference.prepare (spec);

    // One second in samples; the signal spans three.
    const auto second = (int) test::sampleRate;
    auto a = test::sine (1500.0, 0.3f, 3 * second);
    auto b = a;
    const auto run = [] (MasterEq& stage, juce::AudioBuffer<float>& buffer, int start, int end)
    {
        // Feeds [start, end) in blocks of blockSize, and shortens the last block to what is left
        // before end.
        for (int i = start; i < end; i += test::blockSize)
            stage.process (juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) i, (size_t) juce::jmin (test::blockSize, end - i)));
    };

    run (eq, a, 0, second / 2);
    EXPECT_TRUE (eq.isPeakFilterRunning());
    boosted.set (Config::Filter::peakGain.id, 0.0f);
    run (eq, a, second / 2, second);
    EXPECT_TRUE (eq.isPeakFilterRunning()) << "its tail is still ringing";
    run (eq, a, second, 3 * second);
    EXPECT_FALSE (eq.isPeakFilterRunning());
    run (reference, b, 0, 3 * second);

    // Only the third second is compared, because the second holds the dying tail, which may
    // differ.
    const auto skipped = 2 * second;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = skipped; i < 3 * second; ++i)
            ASSERT_EQ (a.getSample (channel, i), b.getSample (channel, i)) << channel << ":" << i;
}
