#pragma once

#include "dsp/UnitParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace Processor
{
/** Widens the stereo image above a crossover frequency and can narrow it
    below: the block is split by a first-order low-pass and high-pass at
    "stereoCO", each band's side signal (L - R) is scaled by its own gain, and
    the bands are added back. The mid signal (L + R) passes unchanged, so a
    signal with identical channels comes out as it went in.

    With p = (width - 1) / 2.6 limited to 0..1, the side gain is 2 min (p, 0.5)
    below the crossover and 2 p above it: a width of 2.3 leaves the block as it
    is, 1 makes it mono, 3.6 and up doubles the upper band's side signal.

    Only stereo blocks are processed; any other channel count passes untouched.
    The processor's "stereoBypass" switch decides whether it runs at all.

    A change of width glides to the new side gains over a short ramp.

    Threading: prepare from the host's prepare call, process and reset on the
    audio thread. Its parameters are read once per block.
*/
class StereoExpander : public juce::dsp::ProcessorBase
{
public:
    /** Resolves "stereoWidth" and "stereoCO". [message thread; allocates] */
    explicit StereoExpander (juce::AudioProcessorValueTreeState& apvts);

    /** [message thread] */
    ~StereoExpander() override;

    /** Sizes the upper band's buffer and the filters for the largest block.
        [message thread, audio stopped; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Expands a stereo block in place. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears both bands' filter state. [audio thread; no allocation] */
    void reset() override;

    //==============================================================================
    /** The share p of full widening for a width: (width - 1) / (3.6 - 1), limited to 0..1. [any thread] */
    static float widening (float width) noexcept;

private:
    using FilterSet = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

    void processPiece (juce::dsp::AudioBlock<float> block);
    void updateCoefficients() noexcept;
    static void scaleSide (juce::dsp::AudioBlock<float> band, float g) noexcept;
    static void scaleSide (juce::dsp::AudioBlock<float> band, juce::SmoothedValue<float> p, float largestG) noexcept;

    /** One mid/side step: the side signal (L - R) scaled by 2 g, the mid (L + R) kept. */
    static void scaleSide (float& left, float& right, float g) noexcept
    {
        const auto a = left + right;
        const auto b = (left - right) * 2.0f * g;
        left = (a + b) * 0.5f;
        right = (a - b) * 0.5f;
    }

    const std::atomic<float>& width;
    const std::atomic<float>& crossover;
    /** The share p of full widening, gliding after a change of width. */
    juce::SmoothedValue<float> wideningShare;
    FilterSet lowBandFilter;
    FilterSet highBandFilter;
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> highBand;
    int preparedChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoExpander)
};
} // namespace Processor
