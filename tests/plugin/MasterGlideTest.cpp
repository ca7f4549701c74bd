// The master section's settings glide to a new value in short steps; what the
// host hears while they do must not depend on how it cuts its blocks.

#include "TestSignals.h"
#include "dsp/ParameterTreeRig.h"

#include "plugin/Config.h"
#include "plugin/MasterSection.h"

#include <gtest/gtest.h>

namespace
{
/** The chain, out of the way: only the master stages shape the signal. */
struct PassThroughChain final : juce::dsp::ProcessorBase
{
    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}
};

/** Noise through a master section whose settings move after its first sample,
    the rest in blocks of blockSize samples. */
juce::AudioBuffer<float> renderMove (const std::vector<test::Setting>& start, const std::vector<test::Setting>& moved, int blockSize)
{
    test::ParameterTreeRig tree;
    for (const auto& [id, value] : start)
        tree.set (id, value);

    MasterSection section (tree.apvts);
    PassThroughChain chain;
    section.prepare ({ test::sampleRate, 1024, 2 });

    auto buffer = test::noise ((int) (0.1 * test::sampleRate), 2, 0.9f, 5);
    juce::dsp::AudioBlock<float> whole (buffer);

    const auto run = [&] (size_t from, size_t length)
    {
        section.followBypass();
        section.process (whole.getSubBlock (from, length), chain);
    };

    // The first block sets the compressor's threshold without a glide.
    run (0, 1);
    for (const auto& [id, value] : moved)
        tree.set (id, value);

    for (int i = 1; i < buffer.getNumSamples(); i += blockSize)
        run ((size_t) i, (size_t) juce::jmin (blockSize, buffer.getNumSamples() - i));

    return buffer;
}
} // namespace

TEST (MasterGlide, SoundsTheSameWhateverTheBlockSize)
{
    struct Case { const char* name; std::vector<test::Setting> start, moved; };
    const Case cases[] {
        { "low-pass", {}, { { Config::Filter::lowPassFilter.id, 800.0f } } },
        { "peak gain", { { Config::Filter::peakFreq.id, 2000.0f } }, { { Config::Filter::peakGain.id, 12.0f } } },
        { "compressor amount", { { Config::Gain::compressor.id, 5.0f } }, { { Config::Gain::compressor.id, 45.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto reference = renderMove (c.start, c.moved, 1000);

        for (int blockSize : { 1, 67, 512 })
        {
            SCOPED_TRACE (blockSize);
            EXPECT_EQ (test::maxAbsDifference (renderMove (c.start, c.moved, blockSize), reference), 0.0f);
        }
    }
}
