// A stage switched off, left off until its fade has ended, and switched back
// on, must not play what it held when it went off: a reverb's tail from
// before, an EQ's or an expander's ringing filters, a compressor's envelope
// still pressing down. Each row switches its stage off at 0.5 s and on again
// at 4 s, and compares the output over the next half second with that of the
// same stage never switched off.

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <iostream>

namespace switchedBackOn
{
using Settings = std::vector<std::pair<const char*, float>>;

constexpr int switchedOff = (int) (0.5 * test::sampleRate);
constexpr int switchedOn = (int) (4.0 * test::sampleRate);
constexpr int length = switchedOn + (int) (0.5 * test::sampleRate);

/** How a stage's state from before the switch would show. */
enum class Stale
{
    louder,   ///< a tail or a ringing filter comes back
    quieter   ///< a gain reduction comes back
};

struct Case
{
    const char* name;
    Settings settings;
    const char* switchId;
    float offValue;
    double burstSeconds;      ///< noise from the start, then silence
    bool quietToneAtTheEnd;   ///< a tone below the compressor's threshold from 3.5 s on
    Stale stale;
    double measuredSeconds;   ///< how long after switching on the level is measured
};

/** A burst of noise (different on each channel, so the expander is heard),
    silence, and for the compressor a quiet tone that it should leave alone. */
juce::AudioBuffer<float> input (const Case& c)
{
    auto buffer = test::noise (length, 2, 0.5f, 5);
    const auto burst = (int) (c.burstSeconds * test::sampleRate);
    buffer.clear (0, burst, length - burst);
    buffer.clear (1, burst, length - burst);

    if (c.quietToneAtTheEnd)
    {
        const auto toneStart = (int) (3.5 * test::sampleRate);
        const auto tone = test::sine (1000.0, 0.003f, length - toneStart);
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, toneStart, tone, channel, 0, length - toneStart);
    }
    return buffer;
}

/** The output level over the measured span after the switch came back on, in
    dB full scale over both channels; silence measures -200 dB. */
float levelAfterSwitchingOn (const Case& c, bool switchIt)
{
    auto processor = test::preparedProcessor();
    for (auto [id, value] : c.settings)
        test::setParameter (*processor, id, value);
    const auto onValue = test::parameterValue (*processor, c.switchId);

    auto buffer = input (c);
    auto span = [&buffer] (int start, int end) { return juce::AudioBuffer<float> (buffer.getArrayOfWritePointers(), 2, start, end - start); };

    auto first = span (0, switchedOff), second = span (switchedOff, switchedOn), third = span (switchedOn, length);
    test::process (*processor, first);
    if (switchIt)
        test::setParameter (*processor, c.switchId, c.offValue);
    test::process (*processor, second);
    if (switchIt)
        test::setParameter (*processor, c.switchId, onValue);
    test::process (*processor, third);

    const auto measured = (int) (c.measuredSeconds * test::sampleRate);
    const auto left = test::rms (buffer, 0, switchedOn, measured), right = test::rms (buffer, 1, switchedOn, measured);
    const auto power = 0.5 * ((double) left * left + (double) right * right);
    return power > 1.0e-20 ? (float) (10.0 * std::log10 (power)) : -200.0f;
}
} // namespace switchedBackOn

TEST (SwitchedBackOn, AStagePlaysNothingItHeldWhenItWasSwitchedOff)
{
    using namespace switchedBackOn;

    // A tail from before the switch is louder than the never-switched stage's
    // own decayed tail; a gain reduction from before makes the quiet tone quieter.
    constexpr float tolerance = 0.5f;   // dB

    // Every unit but the one looked at stays out of the way (the pumper is the
    // one that works at its defaults).
    const Settings quietChain { { "pumperBypass", 1.0f } };
    auto with = [&quietChain] (Settings more) { more.insert (more.begin(), quietChain.begin(), quietChain.end()); return more; };
    const Settings longReverb { { "chorusDepth", 1.0f }, { "chorusMix", 1.0f } };

    const Case cases[] {
        // Over the half second the issue was heard in.
        { "reverb unit", with (longReverb), "chorusBypass", 1.0f, 0.3, false, Stale::louder, 0.5 },
        { "master bypass", with (longReverb), "masterBypass", 1.0f, 0.3, false, Stale::louder, 0.5 },
        // Filters ring and the compressor's envelope releases within
        // milliseconds: looked at over the first 50 ms. The noise runs on
        // until the stage has faded out, so that their state holds it.
        { "master EQ", with ({ { "highpassFrequency", 20.0f }, { "peakFreq", 60.0f }, { "peakQ", 1.0f }, { "peakGain", 15.0f } }),
          "eqBypass", 0.0f, 0.6, false, Stale::louder, 0.05 },
        { "stereo expander", with ({ { "stereoCO", 100.0f }, { "stereoWidth", 5.0f } }),
          "stereoBypass", 0.0f, 0.6, false, Stale::louder, 0.05 },
        { "compressor", with ({ { "compressor", 50.0f } }), "compBypass", 0.0f, 0.6, true, Stale::quieter, 0.05 },
    };

    for (const auto& c : cases)
    {
        const auto switched = levelAfterSwitchingOn (c, true);
        const auto never = levelAfterSwitchingOn (c, false);
        std::cout << "[ level  ] " << c.name << ": switched back on " << switched << " dB, never switched off " << never << " dB\n";

        if (c.stale == Stale::louder)
            EXPECT_LE (switched, never + tolerance) << c.name << ": " << switched << " dB against " << never << " dB never switched off";
        else
            EXPECT_GE (switched, never - tolerance) << c.name << ": " << switched << " dB against " << never << " dB never switched off";
    }
}
