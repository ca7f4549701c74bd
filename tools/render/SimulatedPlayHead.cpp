/*
 * A fixed-tempo 4/4 transport. getPosition reports the stored values, and advance moves both the
 * sample count and the quarter-note position, but only while playing.
 */
#include "render/SimulatedPlayHead.h"

SimulatedPlayHead::SimulatedPlayHead (double tempo, double startPpq, bool isPlaying, double rate)
    : bpm (tempo), ppqPosition (startPpq), playing (isPlaying), sampleRate (rate)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> SimulatedPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppqPosition);
    info.setIsPlaying (playing);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    info.setTimeSignature (TimeSignature { 4, 4 });
    return info;
}

void SimulatedPlayHead::advance (int numSamples)
{
    if (! playing)
        return;

    samplePosition += numSamples;
    // Quarter notes are seconds times beats per second. For example, 24000 samples at 48000 Hz and
    // 120 BPM give 0.5 s, which is 1 quarter note.
    ppqPosition += (double) numSamples / sampleRate * bpm / 60.0;
}
