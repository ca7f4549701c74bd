#include "dsp/WowFlutterProcessor.h"

#include "dsp/PreparedBlock.h"
#include "dsp/UnitParameters.h"
#include "dsp/VectorOps.h"
#include "plugin/Config.h"

#include <cstring>

namespace
{
namespace Ids = Config::Wow;

constexpr float dcCutoff = 15.0f;

float load (const std::atomic<float>* value) noexcept
{
    return value != nullptr ? value->load() : 0.0f;
}
} // namespace

//==============================================================================
WowFlutterProcessor::WowFlutterProcessor (juce::AudioProcessorValueTreeState& parameters)
    : flutterRate (&UnitParameters::value (parameters, Ids::flutterRate.id)),
      flutterDepth (&UnitParameters::value (parameters, Ids::flutterDepth.id)),
      wowRate (&UnitParameters::value (parameters, Ids::wowRate.id)),
      wowDepth (&UnitParameters::value (parameters, Ids::wowDepth.id)),
      wowVariance (&UnitParameters::value (parameters, Ids::wowVariance.id)),
      wowDrift (&UnitParameters::value (parameters, Ids::wowDrift.id)),
      wowMix (&UnitParameters::value (parameters, Ids::wowMix.id)),
      wowBypass (&UnitParameters::value (parameters, Ids::bypass.id))
{
}

void WowFlutterProcessor::setSeed (juce::int64 seed) noexcept
{
    wow.setSeed (seed);
}

void WowFlutterProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    maximumBlockSize = (int) spec.maximumBlockSize;
    preparedChannels = juce::jmin ((int) spec.numChannels, maximumChannels);

    wow.prepare (sampleRate, maximumBlockSize);
    flutter.prepare (sampleRate, maximumBlockSize);

    modulatedDelay.prepare (maximumChannels, longestReachableDelay);

    for (auto& blocker : dcBlockers)
    {
        blocker.reset();
        blocker.sampleRate = sampleRate;
        blocker.calcCoefs (dcCutoff);
    }

    fixedDelay.setSize (maximumChannels, fixedDelaySamples);
    fixedDelay.clear();

    // The wet copy is made here, once, so that no block allocates one.
    wetBuffer.setSize (maximumChannels, maximumBlockSize, false, true, false);
    delayMs.calloc ((size_t) juce::jmax (maximumBlockSize, 1));

    // A new unit starts at its mix rather than gliding to it.
    wetShare.prepare (spec.sampleRate, mixRampSeconds, load (wowMix));
    bypassFade.prepare (spec.sampleRate, mixRampSeconds, load (wowBypass) != 0.0f);
    wetHoldRemaining = 0;

    // A host that prepares again (for a new block size or rate) goes on
    // sending its signal into lines that are empty now, as after a reset:
    // a unit that has been heard starts again as a reset one does.
    if (heard)
        reset();
}

void WowFlutterProcessor::reset()
{
    fixedDelay.clear();
    modulatedDelay.reset();

    for (auto& blocker : dcBlockers)
        blocker.reset();

    // The cleared lines give silence until fresh signal has come through the
    // longest delay, and then that signal starts abruptly: the wet share
    // waits at 0 until then, so neither the gap nor its seam is heard, and
    // ramps in from there.
    wetShare.jumpTo (0.0f);
    wetHoldRemaining = holdAfterResetSamples;
}

//==============================================================================
void WowFlutterProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (maximumBlockSize == 0)
        return;

    const auto step = bypassFade.startBlock (load (wowBypass) != 0.0f);
    if (step == BypassFade::Step::skip)
        return;

    // The lines still hold what came in before the bypass.
    if (step == BypassFade::Step::runFromDry)
        reset();

    heard = true;

    juce::ScopedNoDenormals noDenormals;

    auto& block = context.getOutputBlock();
    jassert (block.getNumChannels() <= (size_t) preparedChannels);
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) preparedChannels);

    PreparedBlock::inPieces (block.getSubsetChannelBlock (0, numChannels), (size_t) maximumBlockSize,
                             [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });

    bypassFade.endBlock ((int) block.getNumSamples());
}

void WowFlutterProcessor::processPiece (juce::dsp::AudioBlock<float> block)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = (int) block.getNumSamples();

    auto wet = juce::dsp::AudioBlock<float> (wetBuffer).getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) numSamples);

    prepareModulation (numSamples);

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = wet.getChannelPointer (channel);

        delayByFixedSamples (block.getChannelPointer (channel), samples, (int) channel, numSamples);
        delayWetChannel ((int) channel, samples, numSamples);
        dcBlockers[channel].process (samples, numSamples);
    }

    mix (block, wet);
}

void WowFlutterProcessor::delayByFixedSamples (const float* input, float* wet, int channel, int numSamples) noexcept
{
    // wet[i] = input[i - 37], the samples before this block coming from the
    // history; a whole-sample delay needs no interpolation, only copies.
    using Vector = juce::FloatVectorOperations;
    constexpr int d = fixedDelaySamples;
    auto* history = fixedDelay.getWritePointer (channel);

    if (numSamples >= d)
    {
        Vector::copy (wet, history, d);
        Vector::copy (wet + d, input, numSamples - d);
        Vector::copy (history, input + numSamples - d, d);
        return;
    }

    Vector::copy (wet, history, numSamples);
    std::memmove (history, history + numSamples, sizeof (float) * (size_t) (d - numSamples));
    Vector::copy (history + d - numSamples, input, numSamples);
}

void WowFlutterProcessor::prepareModulation (int numSamples) noexcept
{
    wow.prepareBlock (load (wowDepth), load (wowRate), load (wowDrift), load (wowVariance), numSamples);
    flutter.prepareBlock (load (flutterDepth), load (flutterRate), numSamples);
}

void WowFlutterProcessor::delayWetChannel (int channel, float* wet, int numSamples) noexcept
{
    auto* delay = delayMs.get();

    // delay = A (1 + cos (wow phase) + drift) + flutter + offset, in milliseconds
    wow.process (channel, delay, numSamples);
    flutter.process (channel, delay, numSamples);

    const auto offset = flutter.getOffset();
    const auto samplesPerMs = sampleRate / 1000.0f;

    // The line itself holds the delay within 0 and the longest delay the settings reach.
    for (int i = 0; i < numSamples; ++i)
        delay[i] = (delay[i] + offset) * samplesPerMs;

    modulatedDelay.processLagrange (channel, wet, delay, numSamples);
}


void WowFlutterProcessor::mix (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> wet) noexcept
{
    // After a reset, the wet share waits at 0 to the exact sample where the
    // lines hold fresh signal, whatever the block length.
    const auto numSamples = block.getNumSamples();
    const auto held = juce::jmin ((size_t) wetHoldRemaining, numSamples);

    if (held > 0)
    {
        mixSpan (block.getSubBlock (0, held), wet.getSubBlock (0, held));
        wetHoldRemaining -= (int) held;
    }

    if (held < numSamples)
    {
        wetShare.fadeTo (bypassFade.shareFor (load (wowMix)));
        mixSpan (block.getSubBlock (held), wet.getSubBlock (held));
    }
}

void WowFlutterProcessor::mixSpan (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> wet) noexcept
{
    // (1 - mix) x dry + mix x wet; the dry part is the block as it arrived.
    const auto numSamples = (int) block.getNumSamples();

    if (! wetShare.isFading())
    {
        const auto wetProportion = wetShare.getTarget();

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* out = block.getChannelPointer (channel);
            auto* delayed = wet.getChannelPointer (channel);

            VectorOps::multiply (out, 1.0f - wetProportion, numSamples);
            VectorOps::multiply (delayed, wetProportion, numSamples);
            VectorOps::add (out, delayed, numSamples);
        }
        return;
    }

    // Gliding: faded from the dry block to the wet copy, sample by sample.
    wetShare.apply (block, wet);
    block.copyFrom (wet);
}
