#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace test
{
/** How a host reports its transport between the moments it changes. */
enum class Reporting
{
    everyBlock,     // the position of each block (VST3, most hosts)
    onChangesOnly,  // a position only when it changes, none in between (LV2's time:Position)
    withoutPosition // tempo, bar and time in samples every block, but no position (Ardour's LV2 transport)
};

/** A playing host transport whose true position the test moves on after each
    block, and which reports it as a host of the given kind would. */
class ReportingPlayHead final : public juce::AudioPlayHead
{
public:
    ReportingPlayHead (Reporting kind, double tempo, double rate) : reporting (kind), bpm (tempo), sampleRate (rate) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto changed = std::exchange (hasChanged, false);
        if (reporting == Reporting::onChangesOnly && ! changed)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        info.setIsLooping (toldLooping);
        info.setLoopPoints (toldLoopPoints);

        if (reporting == Reporting::withoutPosition)
        {
            // As Ardour sends it: the bar (from 0) and the time, in 4/4, and no beat.
            info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
            info.setBarCount ((int64_t) std::floor (truePosition / 4.0));
            info.setTimeInSamples ((int64_t) std::llround (truePosition * 60.0 / bpm * sampleRate));
            return info;
        }

        info.setPpqPosition (reporting == Reporting::everyBlock ? truePosition : sentPosition);
        return info;
    }

    void advance (int numSamples)
    {
        truePosition += numSamples / sampleRate * bpm / 60.0;

        if (loopLength > 0 && (samplesIntoLoop += numSamples) >= loopLength)
        {
            samplesIntoLoop -= loopLength;
            jumpTo (loopStart + samplesIntoLoop / sampleRate * bpm / 60.0);
        }
    }

    void jumpTo (double ppq) { truePosition = sentPosition = ppq; hasChanged = true; }

    void setPlaying (bool shouldPlay) { playing = shouldPlay; sentPosition = truePosition; hasChanged = true; }

    /** From here on the transport loops: after every 'lengthInSamples' it
        wraps back to where it stands now, and sends that position again. */
    void loopFromHere (int64_t lengthInSamples)
    {
        loopStart = truePosition;
        loopLength = lengthInSamples;
        samplesIntoLoop = 0;
    }

    /** What the play head tells of a loop from here on: the looping flag and
        the loop points, whether or not it loops itself. */
    void tellLoop (bool isLooping, juce::Optional<LoopPoints> points)
    {
        toldLooping = isLooping;
        toldLoopPoints = points;
    }

    /** Tells of the loop it plays (loopFromHere), as a host that loops does. */
    void tellItsLoop()
    {
        tellLoop (true, LoopPoints { loopStart, loopStart + loopLength / sampleRate * bpm / 60.0 });
    }

    /** Samples until the loop wraps; a looping host ends its block there. */
    int64_t samplesToLoopEnd() const
    {
        return loopLength > 0 ? loopLength - samplesIntoLoop : std::numeric_limits<int64_t>::max();
    }

private:
    Reporting reporting;
    double bpm, sampleRate;
    double truePosition = 0.0, sentPosition = 0.0;
    bool playing = true;
    mutable bool hasChanged = true;

    double loopStart = 0.0;
    int64_t loopLength = 0, samplesIntoLoop = 0;

    bool toldLooping = false;
    juce::Optional<LoopPoints> toldLoopPoints;
};

/** Plays the buffer in place through the processor with this play head, in
    host blocks of at most hostBlockSize samples, each ended early where the
    loop wraps, as a looping host does. 'beforeBlock' may change the transport
    or the settings before the block starting at the given sample. */
inline void play (juce::AudioProcessor& processor, ReportingPlayHead& playHead, juce::AudioBuffer<float>& buffer,
                  int hostBlockSize, const std::function<void (int)>& beforeBlock = {})
{
    processor.setPlayHead (&playHead);
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples();)
    {
        if (beforeBlock)
            beforeBlock (start);

        const auto length = (int) std::min<int64_t> ({ hostBlockSize, buffer.getNumSamples() - start, playHead.samplesToLoopEnd() });
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processor.processBlock (block, midi);
        midi.clear();
        playHead.advance (length);
        start += length;
    }

    processor.setPlayHead (nullptr);
}
} // namespace test
