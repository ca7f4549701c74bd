#include "dsp/BandUnit.h"

#include "dsp/PreparedBlock.h"
#include "dsp/UnitParameters.h"

namespace Processor
{
BandUnit::BandUnit (juce::AudioProcessorValueTreeState& parameters, const juce::String& lowCutId, const juce::String& highCutId)
    : bandFilter (std::make_unique<BandFilter> (UnitParameters::floatParameter (parameters, lowCutId),
                                                UnitParameters::floatParameter (parameters, highCutId)))
{
    bandFilter->bandCallback = [this] (const Context& band) { processBand (band); };
}

void BandUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    preparedSpec = spec;

    // Set before preparing, so the mixer starts at the proportion instead of ramping to it.
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetProportion()));
    mixer.prepare (spec);
    bandFilter->prepare (spec);

    prepareBand (spec);
}

void BandUnit::reset()
{
    mixer.reset();
    bandFilter->reset();
    resetBand();
}

void BandUnit::process (const Context& context)
{
    if (isBypassed())
        return;

    PreparedBlock::inPreparedPieces (context.getOutputBlock(), (size_t) preparedSpec.numChannels, (size_t) preparedSpec.maximumBlockSize,
                                     [this] (juce::dsp::AudioBlock<float> piece)
                                     { bandFilter->processMixed (piece, mixer, wetProportion()); });
}
} // namespace Processor
