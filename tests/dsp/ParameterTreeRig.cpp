/*
 * Builds a bare AudioProcessor that owns a parameter tree with the plug-in's full layout, so tests
 * can set parameters in plain units and drive one effect unit on its own. It also supplies
 * measurement helpers for checking the output: a single-frequency Fourier amplitude, the analytic
 * gain of the band filter's sum, and the largest difference between two buffers.
 */
#include "ParameterTreeRig.h"

#include "plugin/Config.h"
#include "plugin/ParameterHelper.h"

#include <cmath>
#include <complex>
#include <limits>

namespace test
{
ParameterTreeRig::ParameterTreeRig()
    : apvts (*this, nullptr, Config::parameterRootId, Utilities::ParameterHelper::createParameterLayout())
{
}

void ParameterTreeRig::set (const juce::String& id, float plainValue)
{
    auto* parameter = apvts.getParameter (id);
    jassert (parameter != nullptr);
    // The plain value is mapped to the parameter's 0..1 range first, because setValueNotifyingHost
    // takes a normalised value.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

juce::AudioParameterFloat* ParameterTreeRig::floatParameter (const juce::String& id)
{
    // Gives null when the id names a parameter that is not an AudioParameterFloat.
    return dynamic_cast<juce::AudioParameterFloat*> (apvts.getParameter (id));
}

void ParameterTreeRig::run (juce::dsp::ProcessorBase& unit, juce::AudioBuffer<float>& buffer, int blockLength)
{
    juce::dsp::AudioBlock<float> block (buffer);

    for (size_t start = 0; start < block.getNumSamples(); start += (size_t) blockLength)
    {
        // The last piece holds only what is left: 1000 samples in blocks of 300 run as 300, 300,
        // 300 and 100.
        auto piece = block.getSubBlock (start, juce::jmin ((size_t) blockLength, block.getNumSamples() - start));
        unit.process (juce::dsp::ProcessContextReplacing<float> (piece));
    }
}

void ParameterTreeRig::prepare (juce::dsp::ProcessorBase& unit, double rate, int maximumBlock, int numChannels)
{
    unit.prepare ({ rate, (juce::uint32) maximumBlock, (juce::uint32) numChannels });
}

double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length, double frequency,
                    double rate)
{
    std::complex<double> sum;
    const auto* samples = buffer.getReadPointer (channel);

    for (int i = 0; i < length; ++i)
        sum += (double) samples[start + i] * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency * i / rate);

    // A sine of peak 0.5 that fits whole periods in the window gives a sum of 0.25 x length, and 2
    // / length scales that back to 0.5.
    return 2.0 * std::abs (sum) / length;
}

double bandSumGain (double lowCut, double highCut, double frequency, double bandGain, double rate)
{
    using namespace std::complex_literals;
    // This is the bilinear transform's frequency warping, so the analytic gains match the digital
    // filters.
    const auto warp = [rate] (double f) { return std::tan (juce::MathConstants<double>::pi * f / rate); };
    const std::complex<double> s = 1i * warp (frequency);
    const auto tl = warp (lowCut), th = warp (highCut);

    const auto lowPassL = tl / (s + tl), highPassL = s / (s + tl);
    const auto lowPassH = th / (s + th), highPassH = s / (s + th), allPassH = (th - s) / (s + th);

    return std::abs (allPassH * lowPassL + bandGain * lowPassH * highPassL + highPassH * highPassL);
}

float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    auto largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
        {
            const auto difference = std::abs (a.getSample (channel, i) - b.getSample (channel, i));

            // A NaN on either side must count as a difference, not vanish in the comparison.
            if (std::isnan (difference))
                return std::numeric_limits<float>::infinity();

            largest = std::max (largest, difference);
        }

    // Equal buffers, or buffers with no samples, give 0.
    return largest;
}
} // namespace test
