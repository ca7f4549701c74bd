/*
 * Builds test signals (sine, constant, seeded noise) and measures them with RMS, dB, the loudest
 * excess over reference signals, the largest step and a finiteness check. It also drives a
 * VentriskAudioProcessor as a host would: preparing it, processing a buffer in place in blocks,
 * setting parameters, making state blobs, and running work on another thread while this one pumps
 * the message loop.
 */
#include "TestSignals.h"

#include "plugin/Config.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace test
{
juce::AudioBuffer<float> sine (double frequency, float amplitude, int numSamples, int numChannels, double rate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        // Computed from the sample index in double, so there is no phase drift; for example, 1 kHz
        // at 48 kHz repeats every 48 samples.
        const auto value = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate);
        for (int channel = 0; channel < numChannels; ++channel)
            buffer.setSample (channel, i, value);
    }

    return buffer;
}

juce::AudioBuffer<float> constant (float value, int numSamples, int numChannels)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);
    return buffer;
}

juce::AudioBuffer<float> noise (int numSamples, int numChannels, float amplitude, juce::int64 seed)
{
    // The same seed gives the same buffer. Channels are drawn one after another, so channel 1
    // differs from channel 0.
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    // For example, 1000 samples from start 200 measure 800.
    if (length < 0)
        length = buffer.getNumSamples() - start;
    return buffer.getRMSLevel (channel, start, length);
}

float decibels (float gain)
{
    // No floor: a gain of 0 gives -infinity, and 0.5 gives about -6.02.
    return 20.0f * std::log10 (gain);
}

namespace
{
/** Sum of squares over every channel of [start, start + length). */
double energy (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    double sum = 0.0;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* x = buffer.getReadPointer (channel, start);
        // Summed in double, so long windows of small samples keep their precision.
        for (int i = 0; i < length; ++i)
            sum += (double) x[i] * (double) x[i];
    }
    return sum;
}
} // namespace

float loudestExcessOverReferences (const juce::AudioBuffer<float>& signal,
                                   std::initializer_list<const juce::AudioBuffer<float>*> references,
                                   int start, int end, int windowLength)
{
    // A floor far below any audible level, so that silence against silence is no excess.
    constexpr double floor = 1.0e-20;
    // Stays -infinity when no window fits, that is, when end - start < windowLength.
    auto loudest = -std::numeric_limits<double>::infinity();

    // The window slides one sample at a time; for example, start 0, end 10 and length 4 check 7
    // windows.
    for (int window = start; window + windowLength <= end; ++window)
    {
        // Starts at 0, so an empty reference list compares against the floor alone.
        double louderReference = 0.0;
        for (const auto* reference : references)
            louderReference = std::max (louderReference, energy (*reference, window, windowLength));

        // Ten times log10 of an energy ratio is dB: a signal with 4 times the louder reference's
        // energy gives about 6.02 dB.
        const auto ratio = (energy (signal, window, windowLength) + floor) / (louderReference + floor);
        loudest = std::max (loudest, 10.0 * std::log10 (ratio));
    }

    return (float) loudest;
}

float largestStep (const juce::AudioBuffer<float>& buffer, int start, int end)
{
    float largest = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* y = buffer.getReadPointer (channel);
        // Starts at 1 or later so that y[i - 1] stays inside the buffer; when start > 0, the step
        // into start is included.
        for (int i = std::max (start, 1); i < end; ++i)
            largest = std::max (largest, std::abs (y[i] - y[i - 1]));
    }
    return largest;
}

bool isFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto kind = std::fpclassify (buffer.getSample (channel, i));
            // Rejects NaN, infinities and subnormals alike.
            if (kind != FP_NORMAL && kind != FP_ZERO)
                return false;
        }
    return true;
}

void process (VentriskAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int block)
{
    juce::MidiBuffer midi;

    // The last piece is shorter: 1000 samples in blocks of 512 give 512 and then 488.
    for (int start = 0; start < buffer.getNumSamples(); start += block)
    {
        const auto length = juce::jmin (block, buffer.getNumSamples() - start);
        // The piece points into buffer, so processing happens in place.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processor.processBlock (piece, midi);
    }
}

void setParameter (VentriskAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    jassert (parameter != nullptr);
    // The value in the parameter's own units is mapped to 0..1 before it is set, and the host is
    // told.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float parameterValue (VentriskAudioProcessor& processor, const juce::String& id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

std::unique_ptr<VentriskAudioProcessor> preparedProcessor (double rate, int block, int numChannels)
{
    auto processor = std::make_unique<VentriskAudioProcessor>();

    // One channel gives mono and two give stereo; input and output use the same set.
    const auto channelSet = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSet);
    layout.outputBuses.add (channelSet);
    processor->setBusesLayout (layout);

    // Set before prepareToPlay, so the sample rate and block size are already reported during
    // preparation.
    processor->setRateAndBufferSizeDetails (rate, block);
    processor->prepareToPlay (rate, block);
    return processor;
}
juce::MemoryBlock stateWithOrder (VentriskAudioProcessor& processor, const juce::String& orderText)
{
    // Works on a copy: the live processor's state is not changed.
    auto state = processor.apvts.copyState();
    state.setProperty (Config::Common::processorOrder.key, orderText, nullptr);
    juce::MemoryBlock blob;
    juce::MemoryOutputStream stream (blob, false);
    state.writeToStream (stream);
    return blob;
}


juce::MemoryBlock stateOf (VentriskAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void deliverMessages (int milliseconds)
{
    // Runs the dispatch loop on the calling thread, which has to be the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

std::string describeOrder (const std::vector<int>& order)
{
    std::string text;
    // Each number gets a trailing space, the last one too.
    for (auto identifier : order)
        text += std::to_string (identifier) + " ";
    return text;
}

void onHostThread (const std::function<void()>& work)
{
    std::atomic<bool> finished { false };
    std::thread host ([&] {
        work();
        finished.store (true);
    });

    // Pumps messages in 1 ms slices until work ends, so anything work posts to the message thread
    // is delivered while it runs.
    while (! finished.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    host.join();
}
} // namespace test
