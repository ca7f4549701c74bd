#pragma once

#include "plugin/PluginProcessor.h"

#include <functional>
#include <initializer_list>

namespace test
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A sine of the given amplitude on every channel. */
juce::AudioBuffer<float> sine (double frequency, float amplitude, int numSamples, int numChannels = 2,
                               double rate = sampleRate);

/** A constant value on every channel. */
juce::AudioBuffer<float> constant (float value, int numSamples, int numChannels = 2);

/** White noise in [-amplitude, amplitude], repeatable for a seed. */
juce::AudioBuffer<float> noise (int numSamples, int numChannels, float amplitude, juce::int64 seed);

/** RMS of one channel over [start, start + length); length -1 means to the end. */
float rms (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int length = -1);

float decibels (float gain);

/** How far, in dB, the signal's loudest window of windowLength samples in
    [start, end) lies above the louder of the references over the same
    samples: window by window, all channels together. Negative when the signal
    is quieter everywhere. */
float loudestExcessOverReferences (const juce::AudioBuffer<float>& signal,
                                   std::initializer_list<const juce::AudioBuffer<float>*> references,
                                   int start, int end, int windowLength);

/** The largest sample-to-sample step in [start, end), across all channels. */
float largestStep (const juce::AudioBuffer<float>& buffer, int start, int end);

/** True when every sample is finite and none is subnormal. */
bool isFinite (const juce::AudioBuffer<float>& buffer);

/** Runs the whole buffer through the processor in blocks of the given size. */
void process (VentriskAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize = test::blockSize);

/** Sets a parameter in its own units, as the host would. */
void setParameter (VentriskAudioProcessor& processor, const juce::String& id, float value);

float parameterValue (VentriskAudioProcessor& processor, const juce::String& id);

/** A processor prepared for stereo (or mono) at the given rate and block size. */
std::unique_ptr<VentriskAudioProcessor> preparedProcessor (double rate = sampleRate, int block = blockSize,
                                                            int numChannels = 2);

/** A state blob like the processor's own, but holding the given "processorOrder" text. */
juce::MemoryBlock stateWithOrder (VentriskAudioProcessor& processor, const juce::String& orderText);
/** The processor's state blob, as the host would store it. */
juce::MemoryBlock stateOf (VentriskAudioProcessor& processor);

/** Lets the message thread deliver what is waiting for the given time, as a host's event loop would. */
void deliverMessages (int milliseconds);

/** A chain order as text for failure messages: "1 2 3 4 5 ". */
std::string describeOrder (const std::vector<int>& order);

/** Runs work on a thread of its own, as a host calls from its threads, while
    this thread (the message thread) goes on delivering messages. */
void onHostThread (const std::function<void()>& work);
} // namespace test
