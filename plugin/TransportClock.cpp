#include "plugin/TransportClock.h"

#include "dsp/DspConstants.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double defaultBpm = 120.0;

using DspConstants::isUsableTempo;

/** How far a position may miss a sample, in samples, and still be at it: the
    rounding left in a position worked out in quarter notes, not a real gap. */
constexpr double roundingAllowance = 1.0e-6;

/** What samplesUntilLoopEnd gives when there is no loop end to cut at. */
constexpr int noLoopEnd = std::numeric_limits<int>::max();
} // namespace

TransportClock::TransportClock (double& hostBpm, float& hostPpqPosition, bool& hostIsPlaying) noexcept
    : bpm (hostBpm), ppqPosition (hostPpqPosition), isPlaying (hostIsPlaying)
{
}

void TransportClock::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    timeInSamples = juce::nullopt;
    hasPosition = false;
    followsLoop = false;
}

void TransportClock::stop() noexcept
{
    bpm = defaultBpm;
    position = 0.0;
    isPlaying = false;
    timeInSamples = juce::nullopt;
    hasPosition = false;
    followsLoop = false;
    publishPosition();
}

void TransportClock::publishPosition() noexcept
{
    ppqPosition = (float) position;
}

void TransportClock::readHost (juce::AudioPlayHead* playHead) noexcept
{
    if (playHead == nullptr)
    {
        stop();
        return;
    }

    const auto info = playHead->getPosition();

    if (! info.hasValue())
    {
        // No news since the last position the host sent: run on from it.
        if (isPlaying && hasPosition)
            publishPosition();
        else
            stop();

        return;
    }

    const auto hostIsPlaying = info->getIsPlaying();
    const auto runsOn = hostIsPlaying && isPlaying && hasPosition;

    bpm = info->getBpm().orFallback (defaultBpm);
    isPlaying = hostIsPlaying;

    if (const auto hostPosition = info->getPpqPosition())
    {
        position = *hostPosition;
        hasPosition = true;
    }
    else
    {
        readPositionlessHost (*info, runsOn);
    }

    timeInSamples = info->getTimeInSamples();
    readLoop (*info);
    publishPosition();
}

void TransportClock::readPositionlessHost (const juce::AudioPlayHead::PositionInfo& info, bool runsOn) noexcept
{
    // While the host's time runs on with the clock's, so does the position:
    // that follows tempo changes as a host's own beat count does.
    const auto hostTime = info.getTimeInSamples();
    const auto timeRunsOn = ! hostTime.hasValue() || (timeInSamples.hasValue() && *hostTime == *timeInSamples);

    if (runsOn && timeRunsOn)
        return;

    // A start, a jump or a first block: never read the missing position as 0.
    if (const auto derived = positionFromTimeOrBar (info))
    {
        position = *derived;
        hasPosition = true;
    }
}

juce::Optional<double> TransportClock::positionFromTimeOrBar (const juce::AudioPlayHead::PositionInfo& info) const noexcept
{
    // quarter notes = seconds x beats per second
    if (const auto samples = info.getTimeInSamples(); samples.hasValue() && isUsableTempo (bpm) && sampleRate > 0.0)
        return DspConstants::quarterNotesIn ((double) *samples, sampleRate, bpm);

    // quarter notes = bars x beats per bar x quarter notes per beat
    const auto bar = info.getBarCount();
    const auto signature = info.getTimeSignature();
    if (bar.hasValue() && signature.hasValue() && signature->numerator > 0 && signature->denominator > 0)
        return (double) *bar * signature->numerator * 4.0 / signature->denominator;

    return juce::nullopt;
}

void TransportClock::readLoop (const juce::AudioPlayHead::PositionInfo& info) noexcept
{
    followsLoop = false;

    const auto points = info.getLoopPoints();
    if (! info.getIsLooping() || ! points.hasValue() || ! isPlaying || ! hasPosition || ! isUsableTempo (bpm) || sampleRate <= 0.0)
        return;

    if (! (std::isfinite (points->ppqStart) && std::isfinite (points->ppqEnd) && points->ppqStart < points->ppqEnd))
        return;

    loopStart = points->ppqStart;
    loopEnd = points->ppqEnd;
    followsLoop = samplesFromPositionTo (loopStart) <= roundingAllowance && samplesFromPositionTo (loopEnd) > roundingAllowance;
}

double TransportClock::samplesFromPositionTo (double quarterNotes) const noexcept
{
    return (quarterNotes - position) / DspConstants::quarterNotesIn (1.0, sampleRate, bpm);
}

int TransportClock::samplesUntilLoopEnd() const noexcept
{
    if (! followsLoop || ! isPlaying || ! isUsableTempo (bpm) || sampleRate <= 0.0)
        return noLoopEnd;

    // The first sample at or after the end belongs to the next pass.
    const auto samplesLeft = samplesFromPositionTo (loopEnd);
    if (! (samplesLeft > roundingAllowance))
        return noLoopEnd;

    return (int) std::min (std::ceil (samplesLeft - roundingAllowance), (double) noLoopEnd);
}

void TransportClock::advance (int numSamples) noexcept
{
    if (! isPlaying || numSamples <= 0)
        return;

    // A time near the end of the range is forgotten, not wrapped round.
    if (timeInSamples.hasValue())
        timeInSamples = *timeInSamples <= std::numeric_limits<int64_t>::max() - numSamples
                            ? juce::makeOptional (*timeInSamples + numSamples)
                            : juce::nullopt;

    if (! isUsableTempo (bpm) || sampleRate <= 0.0)
        return;

    // A piece that reaches the loop's end goes on from the loop's start, as the host does.
    auto remaining = numSamples;
    for (auto toEnd = samplesUntilLoopEnd(); toEnd != noLoopEnd && remaining >= toEnd; toEnd = samplesUntilLoopEnd())
    {
        remaining -= toEnd;
        position = loopStart;
    }

    // quarter notes = seconds x beats per second
    position += DspConstants::quarterNotesIn ((double) remaining, sampleRate, bpm);
    publishPosition();
}
