#include "dsp/BandFilter.h"

#include "dsp/PreparedBlock.h"
#include "dsp/VectorOps.h"
#include "dsp/FilterDesign.h"

namespace
{
using Context = juce::dsp::ProcessContextReplacing<float>;

/** The gain G of a first-order topology-preserving-transform filter. */
float tptGain (double cutoff, double sampleRate)
{
    const auto g = (float) FilterDesign::prewarp (cutoff, sampleRate);
    return g / (1.0f + g);
}

/** One step of a first-order TPT filter: returns its low-pass output y; the
    high-pass output is x - y and the all-pass output 2y - x. */
inline float tptLowPass (float x, float G, float& s) noexcept
{
    const auto v = G * (x - s);
    const auto y = v + s;
    s = y + v;
    return y;
}

juce::dsp::AudioBlock<float> view (juce::AudioBuffer<float>& band, size_t numChannels, size_t numSamples)
{
    return juce::dsp::AudioBlock<float> (band).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
}

} // namespace

BandFilter::BandFilter (juce::AudioParameterFloat* lowCut, juce::AudioParameterFloat* highCut)
    : lowCutParameter (lowCut), highCutParameter (highCut)
{
    jassert (lowCutParameter != nullptr && highCutParameter != nullptr);
}

void BandFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto* state : { &lowCutState, &highCutState, &allPassState })
        state->assign (spec.numChannels, 0.0f);

    // The gains depend on the sample rate: recompute them at the next update.
    lowCutGain = highCutGain = 0.0f;

    // Sized once here so that no block, whatever its length, reallocates on the audio thread.
    for (auto* band : { &midBand, &highBand })
        band->setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, true, false);

    updateCutoffs();
}

void BandFilter::reset()
{
    for (auto* state : { &lowCutState, &highCutState, &allPassState })
        std::fill (state->begin(), state->end(), 0.0f);
}

void BandFilter::snapStatesToZero() noexcept
{
    for (auto* state : { &lowCutState, &highCutState, &allPassState })
        for (auto& s : *state)
            juce::dsp::util::snapToZero (s);
}

void BandFilter::updateCutoffs()
{
    // A first-order filter at or above half the sample rate is unstable (a
    // 20 kHz cut at 22.05 or 32 kHz), so both cuts stay below it as the master EQ's do.
    const auto limit = [this] (juce::AudioParameterFloat* parameter, float fallback)
    {
        const auto frequency = parameter != nullptr ? parameter->get() : fallback;
        return (float) FilterDesign::limitBelowNyquist (frequency, sampleRate);
    };

    const auto lowCut = limit (lowCutParameter, lowCutFrequency);
    const auto highCut = limit (highCutParameter, highCutFrequency);

    if (lowCut != lowCutFrequency || lowCutGain == 0.0f)
        lowCutGain = tptGain (lowCutFrequency = lowCut, sampleRate);

    if (highCut != highCutFrequency || highCutGain == 0.0f)
        highCutGain = tptGain (highCutFrequency = highCut, sampleRate);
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

void BandFilter::processMixed (juce::dsp::AudioBlock<float> block, juce::dsp::DryWetMixer<float>& mixer, float wetProportion)
{
    mixer.pushDrySamples (block);
    process (Context (block));
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, wetProportion));
    mixer.mixWetSamples (block);
}

void BandFilter::processMiddleBand (const Context& context)
{
    auto& block = context.getOutputBlock();
    jassert (block.getNumChannels() <= (size_t) midBand.getNumChannels());

    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) midBand.getNumChannels());
    auto channels = block.getSubsetChannelBlock (0, numChannels);
    const Context middle (channels);

    updateCutoffs();

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = channels.getChannelPointer (channel);
        auto& lowCut = lowCutState[channel];
        auto& highCut = highCutState[channel];

        for (size_t i = 0; i < channels.getNumSamples(); ++i)
        {
            const auto aboveLowCut = samples[i] - tptLowPass (samples[i], lowCutGain, lowCut);
            samples[i] = tptLowPass (aboveLowCut, highCutGain, highCut);
        }
    }

    snapStatesToZero();
}

void BandFilter::processPiece (juce::dsp::AudioBlock<float> block)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    auto mid = view (midBand, numChannels, numSamples);
    auto high = view (highBand, numChannels, numSamples);

    // One pass over the input makes the middle and the high band and leaves
    // the low band in the block; the other two are added to it in the same
    // order as low + middle + high, so the sum rounds the same way.
    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* x = block.getChannelPointer (channel);
        auto* midOut = mid.getChannelPointer (channel);
        auto* highOut = high.getChannelPointer (channel);
        auto& lowCut = lowCutState[channel];
        auto& highCut = highCutState[channel];
        auto& allPass = allPassState[channel];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto belowLowCut = tptLowPass (x[i], lowCutGain, lowCut);
            const auto aboveLowCut = x[i] - belowLowCut;

            const auto low = 2.0f * tptLowPass (belowLowCut, highCutGain, allPass) - belowLowCut;

            const auto belowHighCut = tptLowPass (aboveLowCut, highCutGain, highCut);
            midOut[i] = belowHighCut;
            highOut[i] = aboveLowCut - belowHighCut;
            x[i] = 0.0f + low;   // as a cleared block plus the band: -0 becomes +0
        }
    }

    snapStatesToZero();

    jassert (bandCallback != nullptr);
    if (bandCallback != nullptr)
        bandCallback (Context (mid));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* out = block.getChannelPointer (channel);
        VectorOps::add (out, mid.getChannelPointer (channel), (int) numSamples);
        VectorOps::add (out, high.getChannelPointer (channel), (int) numSamples);
    }
}
