// Runs the whole processor, every unit active at non-default settings, over a
// fixed stretch of audio at 48 kHz stereo, for an instruction count under
// callgrind (stable on a busy machine, where times are not). Only the calls
// inside measuredRun are meant to be counted; it prints how many stereo frames
// they processed.
//
//     ferrawn-frame-cost BLOCK_SIZE [BYPASSED_UNIT_ID ...]
//
// Unit identifiers: 1 sample player, 2 bit crusher, 3 reverb, 4 pumper, 5 wow and flutter.

#include "dsp/SamplePlayer.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"

#include <cstdlib>
#include <iostream>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int totalSamples = 48000;   // one second

/** A host transport playing at 120 bpm; the driver moves it on after each block. */
struct PlayingHost final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (position);
        info.setIsPlaying (true);
        return info;
    }

    double position = 0.0;
};

void set (VentriskAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    if (parameter == nullptr)
    {
        std::cerr << "no parameter " << id << '\n';
        std::exit (2);
    }
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void setEveryUnitActive (VentriskAudioProcessor& processor)
{
    set (processor, Config::SamplePlayer::mix.id, 0.6f);
    set (processor, Config::BitCrusher::dryWet.id, 0.7f);
    set (processor, Config::BitCrusher::bitRate.id, 10.0f);
    set (processor, Config::Chorus::mix.id, 0.5f);
    set (processor, Config::Pumper::pumperMix.id, 0.8f);
    set (processor, Config::Pumper::pumperDepth.id, 0.7f);
    set (processor, Config::Pumper::pumperSync.id, 1.0f);
    set (processor, Config::Wow::wowMix.id, 0.8f);
    set (processor, Config::Wow::wowDepth.id, 0.6f);
    set (processor, Config::Wow::flutterDepth.id, 0.9f);
}

void bypass (VentriskAudioProcessor& processor, int identifier)
{
    const juce::String* ids[] { nullptr, &Config::SamplePlayer::bypass.id, &Config::BitCrusher::bypass.id,
                                &Config::Chorus::bypass.id, &Config::Pumper::bypass.id, &Config::Wow::bypass.id };
    if (identifier < 1 || identifier > 5)
    {
        std::cerr << "unit identifiers run from 1 to 5\n";
        std::exit (2);
    }
    set (processor, *ids[identifier], 1.0f);
}

/** A short decaying tone for the sample player to layer. */
void giveTheSamplePlayerASample (VentriskAudioProcessor& processor)
{
    auto* player = dynamic_cast<Processor::SamplePlayer*> (processor.dspEngine->getProcessorById ((int) Config::ProcessorIdentifier::SamplePlayer));
    if (player == nullptr)
        return;

    Processor::ReferenceCountedBuffer::Ptr sample (new Processor::ReferenceCountedBuffer (2, 48000, sampleRate));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 48000; ++i)
            sample->audio.setSample (channel, i, 0.3f * std::sin (0.05f * (float) i) * std::exp (-(float) i / 20000.0f));

    player->handOver (sample);
}

/** The noise the blocks are made of, one buffer per block, made before anything is counted. */
std::vector<juce::AudioBuffer<float>> makeInput (int blockSize, int numBlocks)
{
    juce::Random random (7);
    std::vector<juce::AudioBuffer<float>> blocks;

    for (int block = 0; block < numBlocks; ++block)
    {
        auto& buffer = blocks.emplace_back (2, blockSize);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
    }

    return blocks;
}

void processBlocks (VentriskAudioProcessor& processor, PlayingHost& host, std::vector<juce::AudioBuffer<float>>& blocks)
{
    juce::MidiBuffer midi;

    for (auto& buffer : blocks)
    {
        processor.processBlock (buffer, midi);
        host.position += buffer.getNumSamples() / sampleRate * 2.0;
    }
}

/** Kept out of line so that callgrind counts exactly these calls (--toggle-collect=*measuredRun*):
    the plug-in's processing alone, not the making of its input. */
__attribute__ ((noinline)) void measuredRun (VentriskAudioProcessor& processor, PlayingHost& host,
                                             std::vector<juce::AudioBuffer<float>>& blocks)
{
    processBlocks (processor, host, blocks);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: ferrawn-frame-cost BLOCK_SIZE [BYPASSED_UNIT_ID ...]\n";
        return 2;
    }

    const auto blockSize = std::atoi (argv[1]);
    if (blockSize < 1 || blockSize > 4096)
    {
        std::cerr << "block size from 1 to 4096\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    VentriskAudioProcessor processor;
    setEveryUnitActive (processor);
    for (int i = 2; i < argc; ++i)
        bypass (processor, std::atoi (argv[i]));

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    giveTheSamplePlayerASample (processor);

    PlayingHost host;
    processor.setPlayHead (&host);
    // A few blocks first, so that the sample hand-over and first-block set-up are not counted.
    auto warmUp = makeInput (blockSize, 8);
    processBlocks (processor, host, warmUp);

    const auto numBlocks = (totalSamples + blockSize - 1) / blockSize;
    auto blocks = makeInput (blockSize, numBlocks);
    measuredRun (processor, host, blocks);

    processor.setPlayHead (nullptr);
    std::cout << "frames " << numBlocks * blockSize << '\n';
    return 0;
}
