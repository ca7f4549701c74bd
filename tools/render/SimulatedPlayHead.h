#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A host transport for offline rendering: fixed tempo, a position that
    advances with the rendered samples while playing. */
class SimulatedPlayHead : public juce::AudioPlayHead
{
public:
    SimulatedPlayHead (double bpm, double startPpq, bool playing, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    /** Moves the transport on by one rendered block. */
    void advance (int numSamples);

private:
    double bpm;
    double ppqPosition;
    bool playing;
    double sampleRate;
    juce::int64 samplePosition = 0;
};
