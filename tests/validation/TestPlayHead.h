#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace test
{
/** A host transport that is playing at a fixed tempo and moves on by the
    samples each block ran, so that tempo-synced units run as they do in a
    playing host. getPosition neither allocates nor locks, as a host's must not. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    explicit TestPlayHead (double tempo = 120.0, double rate = 48000.0);

    /** [audio thread; no allocation] */
    juce::Optional<PositionInfo> getPosition() const override;

    /** Moves the position on by a block of this many samples. [audio thread; no allocation] */
    void advance (int numSamples) noexcept;

    void setSampleRate (double rate) noexcept { sampleRate = rate; }

private:
    double bpm;
    double sampleRate;
    std::atomic<juce::int64> samplePosition { 0 };
};
} // namespace test
