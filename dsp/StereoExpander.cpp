#include "dsp/StereoExpander.h"

#include "dsp/FilterDesign.h"
#include "dsp/PreparedBlock.h"
#include "dsp/VectorOps.h"
#include "plugin/Config.h"

#include <array>
#include <cmath>

namespace Processor
{
namespace
{
using Context = juce::dsp::ProcessContextReplacing<float>;
using Coefficients = juce::dsp::IIR::Coefficients<float>;

constexpr size_t stereo = 2;

/** How long the side gains take to follow a change of width. */
constexpr double glideSeconds = 0.02;

/** A pass-through first-order set: the filters size their state for first
    order from the start, so assigning first-order designs later never reallocates. */
Coefficients::Ptr firstOrderIdentity()
{
    return new Coefficients (1.0f, 0.0f, 1.0f, 0.0f);
}
} // namespace

float StereoExpander::widening (float width) noexcept
{
    return juce::jlimit (0.0f, 1.0f, (width - 1.0f) / (3.6f - 1.0f));
}

//==============================================================================
StereoExpander::StereoExpander (juce::AudioProcessorValueTreeState& parameters)
    : width (UnitParameters::value (parameters, Config::Stereo::stereoExpanderWidth.id)),
      crossover (UnitParameters::value (parameters, Config::Stereo::stereoExpanderCO.id)),
      lowBandFilter (firstOrderIdentity()),
      highBandFilter (firstOrderIdentity())
{
}

StereoExpander::~StereoExpander() = default;

//==============================================================================
void StereoExpander::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = (int) spec.numChannels;
    wideningShare.reset (sampleRate, glideSeconds);
    wideningShare.setCurrentAndTargetValue (widening (width.load()));

    lowBandFilter.prepare (spec);
    highBandFilter.prepare (spec);

    // The upper band's copy is made once here, never per block.
    highBand.setSize ((int) stereo, (int) spec.maximumBlockSize, false, true, false);
}

void StereoExpander::reset()
{
    lowBandFilter.reset();
    highBandFilter.reset();
}

void StereoExpander::updateCoefficients() noexcept
{
    // A crossover at or above half the sample rate (8 kHz at an 8 kHz stream)
    // would make the filters unstable: it stays below, as every cut-off does.
    const auto fc = (float) FilterDesign::limitBelowNyquist (crossover.load(), sampleRate);
    const auto t = FilterDesign::prewarp (fc, (float) sampleRate);

    // {b0, b1, a0, a1}, assigned in place: nothing is allocated and the filter states stay.
    *lowBandFilter.state = std::array<float, 4> { t, t, t + 1.0f, t - 1.0f };
    *highBandFilter.state = std::array<float, 4> { 1.0f, -1.0f, t + 1.0f, t - 1.0f };
}

//==============================================================================
void StereoExpander::process (const Context& context)
{
    auto& block = context.getOutputBlock();

    // Filters exist only for the prepared channels; a mono stream is left as it is.
    if (block.getNumChannels() != stereo || preparedChannels < (int) stereo || block.getNumSamples() == 0)
        return;

    updateCoefficients();

    PreparedBlock::inPieces (block, (size_t) highBand.getNumSamples(),
                             [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void StereoExpander::processPiece (juce::dsp::AudioBlock<float> block)
{
    const auto numSamples = block.getNumSamples();
    auto high = juce::dsp::AudioBlock<float> (highBand).getSubBlock (0, numSamples);
    high.copyFrom (block);

    lowBandFilter.process (Context (block));
    highBandFilter.process (Context (high));

    wideningShare.setTargetValue (widening (width.load()));

    if (wideningShare.isSmoothing())
    {
        // Both bands follow the same ramp, sample by sample.
        scaleSide (block, wideningShare, 0.5f);
        scaleSide (high, wideningShare, 1.0f);
        wideningShare.skip ((int) numSamples);
    }
    else
    {
        const auto p = wideningShare.getTargetValue();
        scaleSide (block, juce::jmin (p, 0.5f));
        scaleSide (high, p);
    }

    for (size_t channel = 0; channel < stereo; ++channel)
        VectorOps::add (block.getChannelPointer (channel), high.getChannelPointer (channel), (int) numSamples);
}

void StereoExpander::scaleSide (juce::dsp::AudioBlock<float> band, float g) noexcept
{
    auto* left = band.getChannelPointer (0);
    auto* right = band.getChannelPointer (1);

    for (size_t i = 0; i < band.getNumSamples(); ++i)
        scaleSide (left[i], right[i], g);
}

void StereoExpander::scaleSide (juce::dsp::AudioBlock<float> band, juce::SmoothedValue<float> p, float largestG) noexcept
{
    auto* left = band.getChannelPointer (0);
    auto* right = band.getChannelPointer (1);

    for (size_t i = 0; i < band.getNumSamples(); ++i)
        scaleSide (left[i], right[i], juce::jmin (p.getNextValue(), largestG));
}
} // namespace Processor
