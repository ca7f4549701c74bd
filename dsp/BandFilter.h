#pragma once

#include "dsp/GlideSteps.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <functional>

/** Lets an effect unit work on one frequency band only.

    The block is split at the unit's low-cut and high-cut frequencies into a
    low, a middle and a high band; the unit's band callback processes the
    middle band alone and the three bands are summed back into the block:

        low    = allPass_HC (lowPass_LC (x))
        middle = lowPass_HC (highPass_LC (x))
        high   = highPass_HC (highPass_LC (x))
        y      = low + callback (middle) + high

    With a callback that does nothing, middle + high = highPass_LC (x), so only
    the low band's all-pass colours the sum.

    Threading: prepare and reset from the host's prepare and release calls,
    process on the audio thread, never at the same time.
*/
class BandFilter : public juce::dsp::ProcessorBase
{
public:
    using BandCallback = std::function<void (const juce::dsp::ProcessContextReplacing<float>&)>;

    /** Reads its cut-offs from the two parameters, which must outlive it (the
        parameter tree outlives every unit). [message thread; allocates] */
    BandFilter (juce::AudioParameterFloat* lowCut, juce::AudioParameterFloat* highCut);

    /** Prepares the five filters and sizes the band buffers for the largest
        block the host announced. [message thread; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Splits the block, runs bandCallback on the middle band and writes the
        sum of the bands back. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Runs only the middle band's filters (the low cut's high-pass, then the
        high cut's low-pass) in place over a signal the unit made itself; for
        a unit that limits an added layer to its band and leaves its input
        alone. [audio thread; no allocation, no lock] */
    void processMiddleBand (const juce::dsp::ProcessContextReplacing<float>& context);

    /** A moved cut reaches its new frequency in this time. */
    static constexpr double cutoffGlideSeconds = 0.02;

    /** While a cut glides, the filters' gains follow it in steps of this many samples. */
    static constexpr int cutoffGlideInterval = 32;

    /** Clears the filters' state. [any thread; no allocation] */
    void reset() override;

    /** The owning unit's processing of the middle band; set once, before the first block. */
    BandCallback bandCallback;

private:
    void processPiece (juce::dsp::AudioBlock<float> block);
    void splitChunk (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> mid, juce::dsp::AudioBlock<float> high) noexcept;
    void updateCutoffs();
    void glideCutoffs (int numSamples) noexcept;
    bool cutoffsAreGliding() const noexcept;

    /** Calls processChunk (start, length) over [0, numSamples): in one piece
        when the cutoffs stand still, else in chunks that end where the glide
        takes its next step. */
    template <typename ProcessChunk>
    void inGlideChunks (int numSamples, ProcessChunk&& processChunk);
    void snapStatesToZero() noexcept;

    // Five first-order filters share three states: the low- and high-pass at
    // the low cut see the same input, and so do those at the high cut, so one
    // state each gives both outputs (a TPT high-pass is x minus its low-pass).
    std::vector<float> lowCutState;   // lowPass_LC and highPass_LC
    std::vector<float> highCutState;  // lowPass_HC and highPass_HC
    std::vector<float> allPassState;  // allPass_HC
    float lowCutGain = 0.0f;
    float highCutGain = 0.0f;
    float lowCutFrequency = 20.0f;
    float highCutFrequency = 20000.0f;

    // A moved cut glides to its new frequency (on a log scale) instead of
    // jumping; the gains follow it in steps while it does.
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> lowCutGlide { 20.0f }, highCutGlide { 20000.0f };
    GlideSteps cutoffSteps { cutoffGlideInterval };

    juce::AudioParameterFloat* lowCutParameter = nullptr;
    juce::AudioParameterFloat* highCutParameter = nullptr;

    juce::AudioBuffer<float> midBand, highBand;

    double sampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandFilter)
};
