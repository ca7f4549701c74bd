#include "plugin/TransportClock.h"

#include <cmath>

namespace
{
constexpr double defaultBpm = 120.0;
}

TransportClock::TransportClock (double& hostBpm, float& hostPpqPosition, bool& hostIsPlaying) noexcept
    : bpm (hostBpm), ppqPosition (hostPpqPosition), isPlaying (hostIsPlaying)
{
}

void TransportClock::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    lastHostPosition = juce::nullopt;
}

void TransportClock::stop() noexcept
{
    bpm = defaultBpm;
    position = 0.0;
    isPlaying = false;
    lastHostPosition = juce::nullopt;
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
        if (isPlaying && lastHostPosition.hasValue())
            publishPosition();
        else
            stop();

        return;
    }

    const auto hostPosition = info->getPpqPosition();
    const auto hostIsPlaying = info->getIsPlaying();
    const auto isStale = hostIsPlaying && isPlaying && hostPosition.hasValue() && lastHostPosition.hasValue()
                         && *hostPosition == *lastHostPosition;

    bpm = info->getBpm().orFallback (defaultBpm);
    isPlaying = hostIsPlaying;
    lastHostPosition = hostPosition;

    if (! isStale)
        position = hostPosition.orFallback (0.0);

    publishPosition();
}

void TransportClock::advance (int numSamples) noexcept
{
    if (! isPlaying || ! (bpm > 0.0 && std::isfinite (bpm)) || sampleRate <= 0.0)
        return;

    // quarter notes = seconds x beats per second
    position += (double) numSamples / sampleRate * bpm / 60.0;
    publishPosition();
}
