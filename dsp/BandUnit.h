#pragma once

#include "dsp/BandFilter.h"
#include "dsp/BypassFade.h"
#include "dsp/ChainUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace Processor
{
/** The shared path of the units that work on one band (the sample player,
    the bit crusher, the reverb and the pumper): process checks the unit's
    bypass, cuts the block into prepared-size pieces, limits each piece's
    processing to the band between the unit's low and high cut, and blends the
    result with the piece as it came in, at the unit's wet share.

    The band lies in one of two places. Most units split the block itself:
    the unit processes the middle band in place (processBand) and the sum of
    the bands is the wet signal. The sample player instead makes a layer from
    the block (makeLayer); only that layer is limited to the band and added to
    the block, so the input itself is never filtered.

    The path is written once, here, in the non-virtual prepare, process and
    reset; a unit supplies only its band processing and its own state
    through the protected hooks.

    Threading: prepare from the host's prepare call, process and reset on the
    audio thread; no lock is taken.
*/
class BandUnit : public ChainUnit
{
public:
    /** Sizes the mixer, the band split and then the unit's own state for
        the largest block. A unit not yet heard starts at its wet share, not
        ramping to it; one that has run starts as reset leaves it, from dry.
        [message thread, audio stopped; allocates] */
    void prepare (const juce::dsp::ProcessSpec& spec) final;

    /** Processes the band and blends it in, in place; a bypassed unit leaves
        the block untouched. The bypass switch fades: the wet share ramps to 0
        before the unit stops, and up from 0 when it starts again. A unit that
        had stopped starts again cleared, as reset leaves it, so that nothing
        it held from before the bypass is heard.
        [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) final;

    /** Clears the mixer, the band split and the unit's own state, so that
        neither a discarded block nor anything from before a bypass is heard
        again, and ramps the wet share in again from all dry.
        [audio thread; no allocation] */
    void reset() final;

    /** Clears the band split and the unit's own state as reset does, but
        leaves the wet share where it is: the chain fades in around the unit.
        [audio thread; no allocation, no lock] */
    void startAfreshInSilence() final;

    /** How long the bypass switch takes to fade the unit out or in: the ramp
        of the mixer's volumes, which the fade rides on. */
    static constexpr double bypassRampSeconds = 0.05;

protected:
    using Context = juce::dsp::ProcessContextReplacing<float>;

    /** What the unit's band filter works on. */
    enum class BandOf
    {
        block, ///< the block is split and the unit processes its middle band (processBand)
        layer  ///< the unit makes a layer from the block (makeLayer); only the layer is band-limited and added
    };

    /** Builds the band filter on the unit's two cut parameters. [message thread; allocates] */
    BandUnit (juce::AudioProcessorValueTreeState& parameters, const juce::String& lowCutId, const juce::String& highCutId,
              BandOf bandOf = BandOf::block);

    /** The unit's own preparation, after the mixer and the band filter. [message thread; allocates] */
    virtual void prepareBand (const juce::dsp::ProcessSpec& spec) = 0;

    /** Called once per block after the bypass check, before any processing:
        a unit with nothing to add this block returns false and the block
        passes untouched. [audio thread; no allocation] */
    virtual bool startBlock() noexcept { return true; }

    /** For BandOf::block: the unit's processing of the middle band, in place. [audio thread; no allocation] */
    virtual void processBand (const Context& band);

    /** For BandOf::layer: writes into layer (as many channels and samples as
        input) what the unit adds to the piece input, before the band limit.
        [audio thread; no allocation] */
    virtual void makeLayer (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float> layer);

    /** Clears the unit's own memory of the audio it was given (lines,
        filters, envelopes, holds); settings and the place in a cycle stay.
        [audio thread; no allocation] */
    virtual void resetBand() = 0;

    /** True while the unit's bypass switch is on. [audio thread] */
    virtual bool isBypassed() const noexcept = 0;

    /** The unit's wet share; limited to 0..1 where it is used. [audio thread] */
    virtual float wetProportion() const noexcept = 0;

    /** The spec of the last prepare. */
    const juce::dsp::ProcessSpec& getSpec() const noexcept { return preparedSpec; }

private:
    void processPiece (juce::dsp::AudioBlock<float> piece);
    void startFromDry();
    void addBandLimitedLayer (juce::dsp::AudioBlock<float> piece);

    const BandOf bandOf;
    juce::dsp::ProcessSpec preparedSpec { 44100.0, 0, 0 };
    juce::dsp::DryWetMixer<float> mixer;
    BypassFade bypassFade;
    std::unique_ptr<BandFilter> bandFilter;
    juce::AudioBuffer<float> layerBuffer;

    /** The unit has run since it was built: prepared again, it starts from dry. */
    bool heard = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandUnit)
};
} // namespace Processor
