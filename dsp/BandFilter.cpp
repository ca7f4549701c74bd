#include "dsp/BandFilter.h"

#include "dsp/PreparedBlock.h"
#include "dsp/VectorOps.h"
#include "plugin/MasterEqDesign.h"

namespace
{
using Context = juce::dsp::ProcessContextReplacing<float>;
using FilterType = juce::dsp::FirstOrderTPTFilterType;

juce::dsp::AudioBlock<float> view (juce::AudioBuffer<float>& band, size_t numChannels, size_t numSamples)
{
    return juce::dsp::AudioBlock<float> (band).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
}

/** band = x, written as the clear-and-add of the vector layer. */
void copyInto (juce::dsp::AudioBlock<float> band, const juce::dsp::AudioBlock<float>& x)
{
    for (size_t channel = 0; channel < band.getNumChannels(); ++channel)
    {
        VectorOps::clear (band.getChannelPointer (channel), (int) band.getNumSamples());
        VectorOps::add (band.getChannelPointer (channel), x.getChannelPointer (channel), (int) band.getNumSamples());
    }
}
} // namespace

BandFilter::BandFilter (juce::AudioParameterFloat* lowCut, juce::AudioParameterFloat* highCut)
    : lowCutParameter (lowCut), highCutParameter (highCut)
{
    jassert (lowCutParameter != nullptr && highCutParameter != nullptr);

    lowPassLC.setType (FilterType::lowpass);
    allPassHC.setType (FilterType::allpass);
    highPassLC.setType (FilterType::highpass);
    lowPassHC.setType (FilterType::lowpass);
    highPassHC.setType (FilterType::highpass);
}

void BandFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto* filter : { &lowPassLC, &allPassHC, &highPassLC, &lowPassHC, &highPassHC })
        filter->prepare (spec);

    // Sized once here so that no block, whatever its length, reallocates on the audio thread.
    for (auto* band : { &lowBand, &midBand, &highBand })
        band->setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, true, false);

    updateCutoffs();
}

void BandFilter::reset()
{
    for (auto* filter : { &lowPassLC, &allPassHC, &highPassLC, &lowPassHC, &highPassHC })
        filter->reset();
}

void BandFilter::updateCutoffs()
{
    // A first-order filter at or above half the sample rate is unstable (a
    // 20 kHz cut at 22.05 or 32 kHz), so both cuts stay below it as the master EQ's do.
    const auto limit = [this] (juce::AudioParameterFloat* parameter, float fallback)
    {
        const auto frequency = parameter != nullptr ? parameter->get() : fallback;
        return (float) MasterEqDesign::limitBelowNyquist (frequency, sampleRate);
    };

    const auto lowCut = limit (lowCutParameter, lowPassLC.getCutoffFrequency());
    const auto highCut = limit (highCutParameter, lowPassHC.getCutoffFrequency());

    lowPassLC.setCutoffFrequency (lowCut);
    highPassLC.setCutoffFrequency (lowCut);
    allPassHC.setCutoffFrequency (highCut);
    lowPassHC.setCutoffFrequency (highCut);
    highPassHC.setCutoffFrequency (highCut);
}

void BandFilter::process (const Context& context)
{
    auto& block = context.getOutputBlock();
    jassert (block.getNumChannels() <= (size_t) midBand.getNumChannels());

    // Channels the filter was not prepared for have no state: leave them as they are.
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) midBand.getNumChannels());

    updateCutoffs();

    PreparedBlock::inPieces (block.getSubsetChannelBlock (0, numChannels), (size_t) midBand.getNumSamples(),
                             [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void BandFilter::processMiddleBand (const Context& context)
{
    auto& block = context.getOutputBlock();
    jassert (block.getNumChannels() <= (size_t) midBand.getNumChannels());

    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) midBand.getNumChannels());
    auto channels = block.getSubsetChannelBlock (0, numChannels);
    const Context middle (channels);

    updateCutoffs();
    highPassLC.process (middle);
    lowPassHC.process (middle);
}

void BandFilter::processPiece (juce::dsp::AudioBlock<float> block)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    auto low = view (lowBand, numChannels, numSamples);
    auto mid = view (midBand, numChannels, numSamples);
    auto high = view (highBand, numChannels, numSamples);

    copyInto (low, block);
    copyInto (mid, block);

    lowPassLC.process (Context (low));
    allPassHC.process (Context (low));

    highPassLC.process (Context (mid));
    copyInto (high, mid);

    lowPassHC.process (Context (mid));
    highPassHC.process (Context (high));

    jassert (bandCallback != nullptr);
    if (bandCallback != nullptr)
        bandCallback (Context (mid));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* out = block.getChannelPointer (channel);
        VectorOps::clear (out, (int) numSamples);
        VectorOps::add (out, low.getChannelPointer (channel), (int) numSamples);
        VectorOps::add (out, mid.getChannelPointer (channel), (int) numSamples);
        VectorOps::add (out, high.getChannelPointer (channel), (int) numSamples);
    }
}
