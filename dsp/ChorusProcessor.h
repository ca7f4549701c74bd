#pragma once

#include "dsp/BandFilter.h"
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
class Chorus : public juce::dsp::ProcessorBase
{
public:
    /** Resolves its parameters. [message thread; allocates] */
    explicit Chorus (juce::AudioProcessorValueTreeState& apvts);

    /** [message thread] */
    ~Chorus() override;

    /** Sizes the reverb, the mixer,
        the band split and the pre-delay line, as long as the longest
        pre-delay its parameter can set (1000 samples at any rate).
        [message thread, audio stopped; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Reverberates the band and mixes it in, in place; a bypassed unit
        leaves the block untouched. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Clears the reverb's tail, the pre-delay line, the band split and the
        mixer, so that a discarded block leaves nothing behind.
        [audio thread; no allocation] */
    void reset() override;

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
    void processPiece (juce::dsp::AudioBlock<float> block);
    void reverberate (const juce::dsp::ProcessContextReplacing<float>& band);
    void updateReverbParameters();

    const std::atomic<float>& bypass;
    juce::dsp::DryWetMixer<float> mixer;
    juce::dsp::Reverb reverb;
    const std::atomic<float>& roomSize;
    const std::atomic<float>& damping;
    const std::atomic<float>& mix;
    const std::atomic<float>& width;
    std::unique_ptr<BandFilter> bandFilter;
    juce::RangedAudioParameter* preDelayParameter = nullptr;
    FractionalDelayLine preDelay;
    float longestPreDelay = 0.0f;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> preDelayTime { 0.0f };
    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Chorus)
};
} // namespace Processor
