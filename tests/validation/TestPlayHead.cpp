/*
 * Reports a transport that is always playing in 4/4 at a fixed tempo, deriving every time and beat
 * position from one atomic sample count that advance moves on after each block.
 */
#include "validation/TestPlayHead.h"

namespace test
{
TestPlayHead::TestPlayHead (double tempo, double rate) : bpm (tempo), sampleRate (rate) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> TestPlayHead::getPosition() const
{
    const auto samples = samplePosition.load();
    PositionInfo info;
    info.setBpm (bpm);
    info.setIsPlaying (true);
    info.setTimeInSamples (samples);
    info.setTimeInSeconds ((double) samples / sampleRate);
    // Quarter notes are seconds times beats per second: at 120 bpm and 48000 Hz, 48000 samples
    // give 1 s and a position of 2.0.
    info.setPpqPosition ((double) samples / sampleRate * bpm / 60.0);
    info.setTimeSignature (TimeSignature { 4, 4 });
    return info;
}

void TestPlayHead::advance (int numSamples) noexcept
{
    samplePosition += numSamples;
}
} // namespace test
