#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace test
{
/** Levels in dB of consecutive windows of one channel, over [start, start + length) as far as the buffer goes.
    With a 1 kHz sine at 48 kHz the default window of 10 ms holds ten whole periods. */
inline std::vector<float> levelEnvelope (const juce::AudioBuffer<float>& buffer, int channel, int start, int length, int window = 480)
{
    const auto end = std::min (start + length, buffer.getNumSamples());
    std::vector<float> levels;
    for (int from = start; from + window <= end; from += window)
        levels.push_back (juce::Decibels::gainToDecibels (buffer.getRMSLevel (channel, from, window), -200.0f));
    return levels;
}

/** The largest difference in dB between two level envelopes, over the shorter one. */
inline float largestDifferenceDecibels (const std::vector<float>& a, const std::vector<float>& b)
{
    auto largest = 0.0f;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));
    return largest;
}

/** How far the level moves over an envelope, in dB: large when the pumper pumps. */
inline float swingDecibels (const std::vector<float>& levels)
{
    if (levels.empty())
        return 0.0f;

    const auto [lowest, highest] = std::minmax_element (levels.begin(), levels.end());
    return *highest - *lowest;
}

/** The swing of the first channel's level over windows of 1024 samples, after 0.1 s at 48 kHz. */
inline float levelSwingDecibels (const juce::AudioBuffer<float>& buffer)
{
    constexpr int settled = 4800;
    return swingDecibels (levelEnvelope (buffer, 0, settled, buffer.getNumSamples() - settled, 1024));
}
} // namespace test
