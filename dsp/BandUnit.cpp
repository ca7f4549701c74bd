#include "dsp/BandUnit.h"

#include "dsp/PreparedBlock.h"
#include "dsp/UnitParameters.h"

namespace Processor
{
BandUnit::BandUnit (juce::AudioProcessorValueTreeState& parameters, const juce::String& lowCutId, const juce::String& highCutId,
                    BandOf bandIsOf)
    : bandOf (bandIsOf),
      bandFilter (std::make_unique<BandFilter> (UnitParameters::floatParameter (parameters, lowCutId),
                                                UnitParameters::floatParameter (parameters, highCutId)))
{
    bandFilter->bandCallback = [this] (const Context& band) { processBand (band); };
}

void BandUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    preparedSpec = spec;

    // A unit prepared again, for a host's new block size or rate, after it
    // has been heard has its state cleared now: it starts as reset leaves
    // it, from dry. A unit not yet heard starts at its wet share instead of
    // ramping to it. Set before preparing, so the mixer starts there.
    mixer.setWetMixProportion (heard ? 0.0f : juce::jlimit (0.0f, 1.0f, wetProportion()));
    mixer.prepare (spec);
    bandFilter->prepare (spec);
    bypassFade.prepare (spec.sampleRate, bypassRampSeconds, isBypassed());

    // Sized once here, so that no block length the host sends reallocates on the audio thread.
    if (bandOf == BandOf::layer)
        layerBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, true, false);

    prepareBand (spec);
}

void BandUnit::reset()
{
    // Cleared, the band split and the unit's lines start from nothing while
    // the signal runs on: the mixer jumps to all dry (its reset ends any
    // ramp at the target) and ramps to the wet share from there, so that
    // their restart is not heard as a click.
    mixer.setWetMixProportion (0.0f);
    startAfreshInSilence();
}

void BandUnit::startAfreshInSilence()
{
    // The mixer's reset ends any ramp at its target and empties its dry line.
    mixer.reset();
    bandFilter->reset();
    resetBand();
}

//==============================================================================
void BandUnit::process (const Context& context)
{
    const auto step = bypassFade.startBlock (isBypassed());
    if (step == BypassFade::Step::skip)
        return;

    // Before startBlock: a player switched on with no sample yet still forgets its past.
    if (step == BypassFade::Step::runFromDry)
        startFromDry();

    if (! startBlock())
        return;

    heard = true;

    auto& block = context.getOutputBlock();
    PreparedBlock::inPreparedPieces (block, (size_t) preparedSpec.numChannels, (size_t) preparedSpec.maximumBlockSize,
                                     [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });

    bypassFade.endBlock ((int) block.getNumSamples());
}

void BandUnit::startFromDry()
{
    // What the unit held was frozen when the bypass had faded out: cleared,
    // nothing from before the bypass is heard again, and the wet share ramps
    // up from all dry.
    reset();
}

void BandUnit::processPiece (juce::dsp::AudioBlock<float> piece)
{
    mixer.pushDrySamples (piece);

    if (bandOf == BandOf::block)
        bandFilter->process (Context (piece)); // runs processBand on the middle band
    else
        addBandLimitedLayer (piece);

    mixer.setWetMixProportion (bypassFade.shareFor (juce::jlimit (0.0f, 1.0f, wetProportion())));
    mixer.mixWetSamples (piece);
}

void BandUnit::addBandLimitedLayer (juce::dsp::AudioBlock<float> piece)
{
    auto layer = juce::dsp::AudioBlock<float> (layerBuffer)
                     .getSubsetChannelBlock (0, piece.getNumChannels())
                     .getSubBlock (0, piece.getNumSamples());

    makeLayer (piece, layer);
    bandFilter->processMiddleBand (Context (layer));
    piece.add (layer);
}

//==============================================================================
void BandUnit::processBand (const Context&)
{
    jassertfalse; // a unit whose band is the block's processes it here
}

void BandUnit::makeLayer (juce::dsp::AudioBlock<const float>, juce::dsp::AudioBlock<float> layer)
{
    jassertfalse; // a unit whose band is its own layer makes it here
    layer.clear();
}
} // namespace Processor
