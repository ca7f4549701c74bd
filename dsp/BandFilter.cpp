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

#if JUCE_USE_SSE_INTRINSICS
/** The split of a stereo piece with the two channels side by side in the
    lanes of one register: the same operations, in the same order, on each
    channel as the one-channel loop below, so the same samples at about half
    the instructions. */
void splitStereo (float* const x[2], float* const mid[2], float* const high[2], size_t numSamples,
                  float lowCutGain, float highCutGain, float* lowCut, float* highCut, float* allPass) noexcept
{
    const auto gLow = _mm_set1_ps (lowCutGain), gHigh = _mm_set1_ps (highCutGain);
    const auto two = _mm_set1_ps (2.0f), zero = _mm_setzero_ps();
    auto sLow = _mm_setr_ps (lowCut[0], lowCut[1], 0.0f, 0.0f);
    auto sHigh = _mm_setr_ps (highCut[0], highCut[1], 0.0f, 0.0f);
    auto sAll = _mm_setr_ps (allPass[0], allPass[1], 0.0f, 0.0f);

    const auto lowPass = [] (__m128 input, __m128 G, __m128& state)
    {
        const auto v = _mm_mul_ps (G, _mm_sub_ps (input, state));
        const auto y = _mm_add_ps (v, state);
        state = _mm_add_ps (y, v);
        return y;
    };

    const auto store = [] (float* const out[2], size_t i, __m128 value)
    {
        _mm_store_ss (out[0] + i, value);
        _mm_store_ss (out[1] + i, _mm_shuffle_ps (value, value, _MM_SHUFFLE (1, 1, 1, 1)));
    };

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto input = _mm_setr_ps (x[0][i], x[1][i], 0.0f, 0.0f);
        const auto belowLowCut = lowPass (input, gLow, sLow);
        const auto aboveLowCut = _mm_sub_ps (input, belowLowCut);
        const auto low = _mm_sub_ps (_mm_mul_ps (two, lowPass (belowLowCut, gHigh, sAll)), belowLowCut);
        const auto belowHighCut = lowPass (aboveLowCut, gHigh, sHigh);

        store (mid, i, belowHighCut);
        store (high, i, _mm_sub_ps (aboveLowCut, belowHighCut));
        store (x, i, _mm_add_ps (zero, low));
    }

    float lanes[4];
    for (auto [state, stored] : { std::pair { sLow, lowCut }, { sHigh, highCut }, { sAll, allPass } })
    {
        _mm_storeu_ps (lanes, state);
        stored[0] = lanes[0];
        stored[1] = lanes[1];
    }
}
#endif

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

    // Prepared filters start at their cuts rather than gliding to them.
    for (auto* glide : { &lowCutGlide, &highCutGlide })
        glide->reset (sampleRate, cutoffGlideSeconds);

    cutoffSteps.restart();
    updateCutoffs();
    lowCutGlide.setCurrentAndTargetValue (lowCutGlide.getTargetValue());
    highCutGlide.setCurrentAndTargetValue (highCutGlide.getTargetValue());
    glideCutoffs (0);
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

    lowCutGlide.setTargetValue (limit (lowCutParameter, lowCutGlide.getTargetValue()));
    highCutGlide.setTargetValue (limit (highCutParameter, highCutGlide.getTargetValue()));
}

bool BandFilter::cutoffsAreGliding() const noexcept
{
    return lowCutGlide.isSmoothing() || highCutGlide.isSmoothing();
}

void BandFilter::glideCutoffs (int numSamples) noexcept
{
    // Settled, the glides stand exactly at their targets, so the gains are
    // those of the cuts as set.
    const auto lowCut = lowCutGlide.skip (numSamples);
    const auto highCut = highCutGlide.skip (numSamples);

    if (lowCut != lowCutFrequency || lowCutGain == 0.0f)
        lowCutGain = tptGain (lowCutFrequency = lowCut, sampleRate);

    if (highCut != highCutFrequency || highCutGain == 0.0f)
        highCutGain = tptGain (highCutFrequency = highCut, sampleRate);
}

template <typename ProcessChunk>
void BandFilter::inGlideChunks (int numSamples, ProcessChunk&& processChunk)
{
    const auto gliding = cutoffsAreGliding();
    if (! gliding)
        glideCutoffs (0);

    cutoffSteps.process (numSamples, gliding, [this] (int stepLength) { glideCutoffs (stepLength); },
                         std::forward<ProcessChunk> (processChunk));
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

    updateCutoffs();

    inGlideChunks ((int) channels.getNumSamples(), [&] (int start, int length)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = channels.getChannelPointer (channel) + start;
            auto& lowCut = lowCutState[channel];
            auto& highCut = highCutState[channel];

            for (int i = 0; i < length; ++i)
            {
                const auto aboveLowCut = samples[i] - tptLowPass (samples[i], lowCutGain, lowCut);
                samples[i] = tptLowPass (aboveLowCut, highCutGain, highCut);
            }
        }
    });

    snapStatesToZero();
}

void BandFilter::processPiece (juce::dsp::AudioBlock<float> block)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    auto mid = view (midBand, numChannels, numSamples);
    auto high = view (highBand, numChannels, numSamples);

    inGlideChunks ((int) numSamples, [&] (int start, int length)
    {
        const auto from = (size_t) start, count = (size_t) length;
        splitChunk (block.getSubBlock (from, count), mid.getSubBlock (from, count), high.getSubBlock (from, count));
    });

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

void BandFilter::splitChunk (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> mid, juce::dsp::AudioBlock<float> high) noexcept
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    // One pass over the input makes the middle and the high band and leaves
    // the low band in the block; the other two are added to it in the same
    // order as low + middle + high, so the sum rounds the same way.
#if JUCE_USE_SSE_INTRINSICS
    if (numChannels == 2)
    {
        float* const x[] { block.getChannelPointer (0), block.getChannelPointer (1) };
        float* const midOut[] { mid.getChannelPointer (0), mid.getChannelPointer (1) };
        float* const highOut[] { high.getChannelPointer (0), high.getChannelPointer (1) };
        splitStereo (x, midOut, highOut, numSamples, lowCutGain, highCutGain,
                     lowCutState.data(), highCutState.data(), allPassState.data());
        return;
    }
#endif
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
}
