#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The host's transport as the chain's tempo-synced units see it: tempo,
    position in quarter notes and the playing flag, written into the
    processor's members that the units read by reference.

    Hosts do not always report a position. LV2 hosts send one only when it
    changes (on start, on a jump, at each wrap of a loop), and JUCE's LV2
    wrapper reports none in the blocks between. So while playing, a missing
    position is carried on by this clock: the last position plus the samples
    run since, at the host's tempo. A position the host sends is always taken,
    even one equal to the last it sent: a loop wrapping back to where it
    started sends that start again.

    Some hosts send no musical position at all: Ardour's LV2 transport holds
    the tempo, the bar and the time in samples, and JUCE's LV2 wrapper reads
    the position only from a beat that Ardour never sends. A missing position
    is then worked out from what the host did send (the time in samples at its
    tempo, else the start of its bar), and carried on by the clock for as long
    as the host's time in samples runs on with it.

    The processor cuts a long host block into prepared-size pieces and calls
    advance after each, so every piece starts where the one before ended.

    A host that loops says so, and where (the flag and the loop points), but
    may still hand over one block that runs across the loop's end, its next
    block already back in the loop. While the host says it loops and its
    position lies inside the loop, the clock tells the processor how many
    samples are left to the loop's end, so that the block is cut there too,
    and a piece that reaches the end leaves the clock at the loop's start:
    as if the host had split the block at the end. A position outside the
    loop, or a loop without points, is carried on as any other.

    Threading: prepare with audio stopped; the rest on the audio thread.
    Nothing allocates or locks.
*/
class TransportClock
{
public:
    /** Writes into the given members; they must outlive the clock. */
    TransportClock (double& bpm, float& ppqPosition, bool& isPlaying) noexcept;

    /** Takes the sample rate and forgets the host's last position. [audio stopped; no allocation] */
    void prepare (double sampleRate) noexcept;

    /** Reads the host's play head at the start of a host block. Without a play
        head, or without any position to carry on, the transport is 120 BPM at
        position 0, stopped. [audio thread; no allocation] */
    void readHost (juce::AudioPlayHead* playHead) noexcept;

    /** Moves the position on by a piece of this many samples, while playing;
        from the loop's start again where the piece reaches the host's loop
        end. [audio thread; no allocation] */
    void advance (int numSamples) noexcept;

    /** The samples from the position to the host's loop end, where the next
        pass of the loop starts: at least 1, and the largest int when the
        clock follows no loop. [audio thread; no allocation] */
    int samplesUntilLoopEnd() const noexcept;

private:
    void stop() noexcept;
    void publishPosition() noexcept;
    void readPositionlessHost (const juce::AudioPlayHead::PositionInfo& info, bool runsOn) noexcept;
    juce::Optional<double> positionFromTimeOrBar (const juce::AudioPlayHead::PositionInfo& info) const noexcept;
    void readLoop (const juce::AudioPlayHead::PositionInfo& info) noexcept;
    double samplesFromPositionTo (double quarterNotes) const noexcept;

    double& bpm;
    float& ppqPosition;
    bool& isPlaying;

    double sampleRate = 44100.0;

    /** The clock's own position; double, so that a long session keeps sample precision. */
    double position = 0.0;

    /** The host's time in samples where the clock stands now, when the host sent one. */
    juce::Optional<int64_t> timeInSamples;

    /** Whether the clock has a position of the host's to carry on from. */
    bool hasPosition = false;

    /** The host's loop, in quarter notes, while the clock follows it. */
    double loopStart = 0.0, loopEnd = 0.0;
    bool followsLoop = false;
};
