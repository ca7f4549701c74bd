// Cost of each effect unit on its own at 48 kHz stereo. The "realtime"
// counter is seconds of audio processed per second of CPU.

#include "dsp/BitCrusher.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;

void setParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    auto* parameter = parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void BM_BitCrusher (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    juce::ScopedJuceInitialiser_GUI juce;

    VentriskAudioProcessor processor;   // owns the parameter tree the unit is built on
    auto& parameters = processor.apvts;

    // Mix up, so that the crusher and the wave shapers are both heard.
    setParameter (parameters, Config::BitCrusher::dryWet.id, 1.0f);
    setParameter (parameters, Config::BitCrusher::bitRate.id, 8.0f);
    setParameter (parameters, Config::WaveShaper::waveShaperDryWet.id, 6.0f);

    Processor::BitCrusher crusher (parameters);
    crusher.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });

    juce::AudioBuffer<float> input (2, blockSize);
    juce::Random random (1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, input, channel, 0, blockSize);

        juce::dsp::AudioBlock<float> block (buffer);
        crusher.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::ClobberMemory();
    }

    const auto seconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["realtime"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (BM_BitCrusher)->Arg (512)->Unit (benchmark::kMicrosecond);
