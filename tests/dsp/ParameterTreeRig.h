#pragma once

#include "Setting.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace test
{
/** A parameter tree with the plug-in's full layout on a bare processor, so
    that an effect unit can be built and driven on its own, without the chain. */
class ParameterTreeRig final : public juce::AudioProcessor
{
public:
    ParameterTreeRig();

    /** Sets a parameter in its own units, as the host would (listeners are told at once). */
    void set (const juce::String& id, float plainValue);

    juce::AudioParameterFloat* floatParameter (const juce::String& id);

    /** Runs the whole buffer through a unit in blocks of the given length. */
    static void run (juce::dsp::ProcessorBase& unit, juce::AudioBuffer<float>& buffer, int blockLength);

    /** Prepares a unit for the given rate, maximum block and channel count. */
    static void prepare (juce::dsp::ProcessorBase& unit, double rate, int maximumBlock, int numChannels = 2);

    juce::AudioProcessorValueTreeState apvts;

    //==============================================================================
    const juce::String getName() const override { return "ParameterTreeRig"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

/** Amplitude of the component at frequency in one channel over [start, start + length):
    the magnitude of its discrete Fourier coefficient, scaled to the sine's peak. */
double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length, double frequency,
                    double rate);

/** Gain at frequency of the band filter's sum with its middle band scaled by
    bandGain, from the first-order bilinear filters: with s = j tan (pi f / fs)
    and t = tan (pi fc / fs), low-pass t / (s + t), high-pass s / (s + t),
    all-pass (t - s) / (s + t); the sum is
    allPass_HC lowPass_LC + bandGain lowPass_HC highPass_LC + highPass_HC highPass_LC. */
double bandSumGain (double lowCut, double highCut, double frequency, double bandGain, double rate);

/** Largest absolute difference between two buffers of the same shape. */
float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
} // namespace test
