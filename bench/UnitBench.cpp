// Cost of each effect unit on its own at 48 kHz stereo. The "realtime"
// counter is seconds of audio processed per second of CPU.

#include "dsp/BitCrusher.h"
#include "dsp/ChorusProcessor.h"
#include "dsp/Pumper.h"
#include "dsp/StereoExpander.h"
#include "dsp/WowFlutterProcessor.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double unitSampleRate = 48000.0;

void setParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    auto* parameter = parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** Times a unit over blocks of stereo noise; the block is refilled outside the unit's call. */
void timeUnitOnNoise (benchmark::State& state, juce::dsp::ProcessorBase& unit, int blockSize)
{
    unit.prepare ({ unitSampleRate, (juce::uint32) blockSize, 2 });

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
        unit.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::ClobberMemory();
    }

    const auto seconds = (double) state.iterations() * blockSize / unitSampleRate;
    state.counters["realtime"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed (state.iterations() * blockSize);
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
    timeUnitOnNoise (state, crusher, blockSize);
}

void BM_Chorus (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VentriskAudioProcessor processor;   // owns the parameter tree the unit is built on
    auto& parameters = processor.apvts;

    // Mixed in, so the reverberated band is heard; the default pre-delay stays.
    setParameter (parameters, Config::Chorus::mix.id, 0.5f);

    Processor::Chorus reverb (parameters);
    timeUnitOnNoise (state, reverb, (int) state.range (0));
}

void BM_StereoExpander (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VentriskAudioProcessor processor;
    auto& parameters = processor.apvts;

    // Widened above the crossover and narrowed below it: both bands scaled.
    setParameter (parameters, Config::Stereo::stereoExpanderWidth.id, 1.5f);

    Processor::StereoExpander expander (parameters);
    timeUnitOnNoise (state, expander, (int) state.range (0));
}

void BM_Pumper (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VentriskAudioProcessor processor;
    auto& parameters = processor.apvts;

    // Mixed up and synced to a playing host: the envelope runs and fills the display ring.
    setParameter (parameters, Config::Pumper::pumperMix.id, 1.0f);
    setParameter (parameters, Config::Pumper::pumperSync.id, 1.0f);

    double bpm = 120.0;
    float ppqPosition = 1.3f;
    bool isPlaying = true;
    Processor::Pumper pumper (parameters, bpm, ppqPosition, isPlaying);
    timeUnitOnNoise (state, pumper, (int) state.range (0));
}

void BM_WowFlutter (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    VentriskAudioProcessor processor;
    auto& parameters = processor.apvts;

    // Mixed up (its default mix 0 would only copy the block), depths up.
    setParameter (parameters, Config::Wow::wowMix.id, 1.0f);
    setParameter (parameters, Config::Wow::wowDepth.id, 0.6f);
    setParameter (parameters, Config::Wow::flutterDepth.id, 0.9f);

    WowFlutterProcessor wowFlutter (parameters);
    timeUnitOnNoise (state, wowFlutter, (int) state.range (0));
}
} // namespace

BENCHMARK (BM_BitCrusher)->Arg (512)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Chorus)->Arg (512)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_StereoExpander)->Arg (512)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Pumper)->Arg (512)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_WowFlutter)->Arg (512)->Unit (benchmark::kMicrosecond);
