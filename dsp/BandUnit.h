#pragma once

#include "dsp/BandFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace Processor
{
/** The shared path of the units that work on one band of the block (the bit
    crusher, the reverb and the pumper): process checks the unit's bypass,
    cuts the block into prepared-size pieces, splits each piece at the unit's
    low and high cut, lets the unit process the middle band and blends the
    sum of the bands with the piece as it came in, at the unit's wet share.

    The path is written once, here, in the non-virtual prepare, process and
    reset; a unit supplies only its band processing and its own state
    through the protected hooks.

    Threading: prepare from the host's prepare call, process and reset on the
    audio thread; no lock is taken.
*/
class BandUnit : public juce::dsp::ProcessorBase
{
public:
    /** Sizes the mixer (starting at the wet share, not ramping to it), the
        band split and then the unit's own state for the largest block.
        [message thread, audio stopped; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) final;

    /** Processes the band and blends it in, in place; a bypassed unit leaves
        the block untouched. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) final;

    /** Clears the mixer, the band split and the unit's own state, so that a
        discarded block leaves nothing behind. [audio thread; no allocation] */
    void reset() final;

protected:
    using Context = juce::dsp::ProcessContextReplacing<float>;

    /** Builds the band split on the unit's two cut parameters. [message thread; allocates] */
    BandUnit (juce::AudioProcessorValueTreeState& parameters, const juce::String& lowCutId, const juce::String& highCutId);

    /** The unit's own preparation, after the mixer and the band split. [message thread; allocates] */
    virtual void prepareBand (const juce::dsp::ProcessSpec& spec) = 0;

    /** The unit's processing of the middle band, in place. [audio thread; no allocation] */
    virtual void processBand (const Context& band) = 0;

    /** Clears the unit's own state. [audio thread; no allocation] */
    virtual void resetBand() = 0;

    /** True while the unit's bypass switch is on. [audio thread] */
    virtual bool isBypassed() const noexcept = 0;

    /** The unit's wet share; limited to 0..1 where it is used. [audio thread] */
    virtual float wetProportion() const noexcept = 0;

    /** The spec of the last prepare. */
    const juce::dsp::ProcessSpec& getSpec() const noexcept { return preparedSpec; }

private:
    juce::dsp::ProcessSpec preparedSpec { 44100.0, 0, 0 };
    juce::dsp::DryWetMixer<float> mixer;
    std::unique_ptr<BandFilter> bandFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandUnit)
};
} // namespace Processor
