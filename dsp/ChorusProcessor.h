#pragma once

#include "dsp/BandUnit.h"
#include "dsp/FractionalDelayLine.h"
#include "dsp/UnitParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

namespace Processor
{
/** The pre-delay reverb unit (its parameters carry "chorus" ids): the band
    between "chorusLC" and "chorusHC" is delayed by "chorusRate" samples and
    sent through a reverb whose output replaces the band; the result is
    blended with the untouched block by "chorusMix".

    The dry side of the blend is the whole block before the band split, so a
    mix of 0 returns the block exactly, and the pre-delay only shifts the
    reverberated band against the direct sound. The reverb and the pre-delay
    keep running at a mix of 0, so raising the mix reveals a tail that was
    already building.

    Threading: prepare from the host's prepare call, process and reset on the
    audio thread. Its parameters are read once per block. No lock is taken.
*/
class Chorus : public BandUnit
{
public:
    /** Resolves its parameters. [message thread; allocates] */
    explicit Chorus (juce::AudioProcessorValueTreeState& apvts);

    //==============================================================================
    /** The longest pre-delay ever applied, in samples; the line itself is
        only as long as the pre-delay parameter's range reaches. */
    static constexpr int maximumPreDelay = 200000;

    /** The pre-delay glides to a new setting over this many seconds' worth of
        blocks (one step per block): 3 blocks at 48 kHz. */
    static constexpr double preDelayGlideSeconds = 0.00008;

    /** The reverb's own wet level; its dry level is 0, so its output is the tail alone. */
    static constexpr float reverbWetLevel = 0.4f;

private:
    /** Sizes the reverb and the pre-delay line, as long as the longest
        pre-delay its parameter can set (1000 samples at any rate). */
    void prepareBand (const juce::dsp::ProcessSpec& spec) override;
    /** Pre-delays the band and replaces it by the reverb's tail. */
    void processBand (const Context& band) override;
    /** Clears the reverb's tail and the pre-delay line. */
    void resetBand() override;
    bool isBypassed() const noexcept override { return bypass.load() != 0.0f; }
    float wetProportion() const noexcept override { return mix.load(); }

    void updateReverbParameters();

    const std::atomic<float>& bypass;
    juce::dsp::Reverb reverb;
    const std::atomic<float>& roomSize;
    const std::atomic<float>& damping;
    const std::atomic<float>& mix;
    const std::atomic<float>& width;
    const std::atomic<float>& preDelaySamples;
    FractionalDelayLine preDelay;
    float longestPreDelay = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> preDelayTime { 0.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Chorus)
};
} // namespace Processor
