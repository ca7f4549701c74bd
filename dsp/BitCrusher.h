#pragma once

#include "dsp/BandUnit.h"
#include "dsp/FirstOrderSection.h"
#include "dsp/SampleReducer.h"
#include "dsp/UnitParameters.h"
#include "dsp/WaveShaper.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Processor
{
/** The bit crusher unit: lowers the bit depth and the sample rate of the band
    between "crusherLC" and "crusherHC", smooths the steps with a first-order
    low-pass that follows the lowered rate, runs the wave shapers on the same
    band, and blends the result with the untouched block by "bitDryWet".

    Threading: prepare and reset from the host's prepare and release calls,
    process on the audio thread. Its parameters are read once per block. No
    lock is taken.
*/
class BitCrusher : public BandUnit
{
public:
    /** Resolves its parameters. [message thread; allocates] */
    explicit BitCrusher (juce::AudioProcessorValueTreeState& parameters);

    //==============================================================================
    /** The quantiser's step for a bit depth: 1 / round (2^(bits - 3)); the
        bit depth moves in whole bits, so the step is a power of two. [any thread] */
    static float quantiserStep (float bits) noexcept;

    /** x truncated towards zero to a whole multiple of step. [any thread] */
    static float quantise (float x, float step) noexcept;

    /** The lowered sample rate in Hz: from minimumRate at amount 0 up to the
        stream's rate at amount 1, rounded to a whole number. [any thread] */
    static int reducedRate (double sampleRate, float amount) noexcept;

    /** The reduced rate at "bitSampleRate" 0, in Hz. */
    static constexpr float minimumRate = 2000.0f;

private:
    /** Sizes the wave shapers and restarts the holds and the smoothing. */
    void prepareBand (const juce::dsp::ProcessSpec& spec) override;
    /** Crushes, smooths and shapes the band. */
    void processBand (const Context& band) override;
    /** Restarts the sample holds and clears the smoothing and the wave shapers. */
    void resetBand() override;
    bool isBypassed() const noexcept override { return bypassed.load() != 0.0f; }
    float wetProportion() const noexcept override { return dryWet.load(); }

    void setLowPassCutoff (double frequency) noexcept;

    FirstOrderSection<float> lowPassLeft, lowPassRight;
    const std::atomic<float>& bitRate;
    const std::atomic<float>& sampleRateAmount;
    SampleReducer reducerLeft, reducerRight;
    const std::atomic<float>& bypassed;
    const std::atomic<float>& dryWet;
    WaveShapers waveShapers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitCrusher)
};
} // namespace Processor
