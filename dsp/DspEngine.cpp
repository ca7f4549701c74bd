#include "dsp/DspEngine.h"

namespace Processor
{
DspEngine::DspEngine (juce::AudioProcessorValueTreeState& state, double& hostBpm, float& hostPpqPosition, bool& hostIsPlaying)
    : parameters (state), bpm (hostBpm), ppqPosition (hostPpqPosition), isPlaying (hostIsPlaying)
{
}

void DspEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& processor : processors)
        processor->prepare (spec);
}

void DspEngine::reset()
{
    for (auto& processor : processors)
        processor->reset();
}

void DspEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    for (auto& processor : processors)
        processor->process (context);
}

juce::dsp::ProcessorBase* DspEngine::getProcessorById (int identifier)
{
    for (size_t i = 0; i < identifiers.size() && i < processors.size(); ++i)
        if (identifiers[i] == identifier)
            return processors[i].get();

    return nullptr;
}
} // namespace Processor
