#pragma once

#include "plugin/PluginProcessor.h"

#include <vector>

/** Shared pieces of the validation suites: the inputs a validating host
    plays, the "everything switched on" set-up, random parameter moves and
    the block schedules. */
namespace test
{
enum class SignalKind { noise, silence, square, hugeBurst };

inline constexpr SignalKind allSignalKinds[] { SignalKind::noise, SignalKind::silence, SignalKind::square, SignalKind::hugeBurst };

const char* signalName (SignalKind kind);

/** Full-scale noise, digital silence, a full-scale 100 Hz square wave, or
    half-scale noise with a burst of values near the float limit a quarter of
    the way in. */
juce::AudioBuffer<float> validationSignal (SignalKind kind, int numSamples, int numChannels, double rate);

/** Switches every unit and every master stage on with settings away from
    their defaults (mixes up, bypasses off, the pumper synced) and hands the
    texture unit a sample of noise, so that every stage of the chain does work. */
void switchEveryUnitOn (VentriskAudioProcessor& processor);

/** Moves one randomly chosen parameter (any of them, switches and choices
    included) to a random normalised value, as host automation does. */
void moveRandomParameter (VentriskAudioProcessor& processor, juce::Random& random);

/** Sets every parameter to a random normalised value. */
void randomiseEveryParameter (VentriskAudioProcessor& processor, juce::Random& random);

/** A random chain order text: each unit identifier once. */
juce::String randomOrderText (juce::Random& random);

/** Block lengths adding up to total: all of maximum, or (varying) random
    lengths from 1 to maximum with both ends included. */
std::vector<int> blockLengths (int total, int maximum, bool varying, juce::int64 seed);

/** Index of the first sample (counted across channels) that is not finite or
    is subnormal, -1 when there is none. */
int firstBadSample (const juce::AudioBuffer<float>& buffer);

float peakMagnitude (const juce::AudioBuffer<float>& buffer);
} // namespace test
