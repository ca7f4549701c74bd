#include "dsp/BitCrusher.h"

#include "dsp/FilterDesign.h"
#include "plugin/Config.h"

#include <cmath>

namespace Processor
{
//==============================================================================
float BitCrusher::quantiserStep (float bits) noexcept
{
    // nearbyint rounds ties to even under the default rounding mode.
    const auto levels = std::nearbyint (std::exp2 (bits - 3.0f));
    return 1.0f / std::max (levels, 1.0f);
}

float BitCrusher::quantise (float x, float step) noexcept
{
    // The step is 1 / 2^n, so x / step and the product are exact: the same
    // number as x - fmod (x, step). Adding 0 turns trunc's -0 into the +0 that
    // the subtraction gives.
    return std::trunc (x * (1.0f / step)) * step + 0.0f;
}

int BitCrusher::reducedRate (double sampleRate, float amount) noexcept
{
    const auto rate = std::max ((sampleRate - minimumRate) * (double) amount + minimumRate, 1.0);
    return (int) std::nearbyint (rate);
}

//==============================================================================
BitCrusher::BitCrusher (juce::AudioProcessorValueTreeState& parameters)
    : BandUnit (parameters, Config::BitCrusher::crusherLC.id, Config::BitCrusher::crusherHC.id),
      bitRate (UnitParameters::value (parameters, Config::BitCrusher::bitRate.id)),
      sampleRateAmount (UnitParameters::value (parameters, Config::BitCrusher::sampleRate.id)),
      bypassed (UnitParameters::value (parameters, Config::BitCrusher::bypass.id)),
      dryWet (UnitParameters::value (parameters, Config::BitCrusher::dryWet.id)),
      waveShapers (parameters)
{
}

//==============================================================================
void BitCrusher::prepareBand (const juce::dsp::ProcessSpec& spec)
{
    for (auto* reducer : { &reducerLeft, &reducerRight })
        reducer->prepare (spec.sampleRate);

    setLowPassCutoff (20000.0);
    lowPassLeft.reset();
    lowPassRight.reset();

    waveShapers.prepare (spec);
}

void BitCrusher::resetBand()
{
    reducerLeft.restart();
    reducerRight.restart();
    waveShapers.reset();

    // Cleared too, so that a block the processor had to discard (one that
    // went non-finite) leaves nothing behind in the filters' state.
    lowPassLeft.reset();
    lowPassRight.reset();
}

void BitCrusher::setLowPassCutoff (double frequency) noexcept
{
    const auto fs = getSpec().sampleRate;
    const auto K = FilterDesign::prewarp ((float) FilterDesign::limitBelowNyquist (frequency, fs), (float) fs);

    // b0 = b1 = K / (1 + K), a1 = (K - 1) / (K + 1)
    for (auto* lowPass : { &lowPassLeft, &lowPassRight })
        lowPass->setCoefficients (K, K, 1.0f + K, K - 1.0f);
}

//==============================================================================
void BitCrusher::processBand (const Context& band)
{
    auto& block = band.getOutputBlock();
    const auto fs = getSpec().sampleRate;

    const auto q = quantiserStep (bitRate.load());
    const auto r = reducedRate (fs, sampleRateAmount.load());

    reducerLeft.setTargetRate (r);
    reducerRight.setTargetRate (r);

    // The smoothing follows the lowered rate, at a sixth of it.
    setLowPassCutoff ((double) (r / 6));

    struct Channel
    {
        SampleReducer& reducer;
        FirstOrderSection<float>& lowPass;
    };
    const Channel channels[] { { reducerLeft, lowPassLeft }, { reducerRight, lowPassRight } };
    const auto numChannels = juce::jmin (block.getNumChannels(), std::size (channels));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& [reducer, lowPass] = channels[channel];

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            samples[i] = lowPass.processSample (reducer.process (quantise (samples[i], q)));

        lowPass.snapToZero();
    }

    waveShapers.process (Context (block));
}
} // namespace Processor
