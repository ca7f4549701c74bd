#pragma once

#include "dsp/GlideSteps.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

/** The master EQ: a first-order low-pass at "lowpassFrequency", a
    second-order high-pass at "highpassFrequency" and a peak filter from
    "peakFreq", "peakQ" and "peakGain", run in that order.

    Its five settings glide to a new value over a short ramp instead of
    jumping, the coefficients following every few samples while they move;
    once settled the coefficients come from the parameters' own values, once
    a block. At 0 dB the peak filter is an identity and is skipped once the
    tail of an earlier boost or cut has died away.

    Threading: construct and prepare on the message thread (allocates);
    process, settle and reset on the audio thread, no allocation, no lock.
*/
class MasterEq
{
public:
    /** Resolves the five parameters. [message thread] */
    explicit MasterEq (juce::AudioProcessorValueTreeState& apvts);

    /** Designs the filters for the prepared sample rate and settles every setting at
        its parameter's value. [message thread; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Filters the block in place. [audio thread; no allocation] */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    /** Jumps every setting to its parameter's value: while the EQ is not
        heard there is nothing to glide. [audio thread] */
    void settle() noexcept;

    /** Clears the filters' state. [audio thread] */
    void reset() noexcept;

    /** True while the peak filter runs: its gain is not 0 dB, or came there less than a second ago. [audio thread] */
    bool isPeakFilterRunning() const noexcept { return samplesAtUnityPeak < (juce::int64) sampleRate; }

    /** How long a setting takes to glide to a new value. */
    static constexpr double glideSeconds = 0.02;

    /** Samples between coefficient updates while a setting glides. */
    static constexpr int samplesPerUpdate = 16;

private:
    using Filter = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;
    using Frequency = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>;
    using Decibels = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** Sets every setting's target to its parameter's value; without gliding it jumps there. */
    void followParameters (bool gliding) noexcept;
    bool isGliding() const noexcept;
    void glide (int numSamples) noexcept;
    void updateCoefficients() noexcept;
    void runFilters (juce::dsp::AudioBlock<float> block, bool withPeak) noexcept;
    bool peakFilterIsHeard (size_t numSamples) noexcept;

    const std::atomic<float>& lowPassParameter;
    const std::atomic<float>& highPassParameter;
    const std::atomic<float>& peakFrequencyParameter;
    const std::atomic<float>& peakQParameter;
    const std::atomic<float>& peakGainParameter;

    Frequency lowPassFrequency { 20000.0f };
    Frequency highPassFrequency { 20.0f };
    Frequency peakFrequency { 1500.0f };
    Frequency peakQ { 0.05f };
    Decibels peakGain { 0.0f };
    GlideSteps settingSteps { samplesPerUpdate };

    Filter lowPass;
    Filter highPass;
    Filter peak;

    double sampleRate = 44100.0;
    /** Samples run through the peak filter since its gain came to 0 dB. */
    juce::int64 samplesAtUnityPeak = 0;
};
