#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace Processor
{
/** The effect chain: holds the effect units in chain order and runs them.

    The units join the chain as they are built; until then the chain is
    empty and passes audio through untouched.
*/
class DspEngine
{
public:
    /** [message thread; allocates] */
    DspEngine (juce::AudioProcessorValueTreeState& parameters, double& bpm, float& ppqPosition, bool& isPlaying);

    /** Prepares every unit in chain order. [message thread; may allocate] */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Clears every unit's state, in chain order. [audio or message thread; no allocation] */
    void reset();

    /** Runs every unit in chain order over the block. [audio thread; no allocation, no lock] */
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

    /** The unit with the given identifier, or nullptr when the chain holds none. [message thread] */
    juce::dsp::ProcessorBase* getProcessorById (int identifier);

private:
    juce::AudioProcessorValueTreeState& parameters;
    double& bpm;
    float& ppqPosition;
    bool& isPlaying;

    std::vector<int> identifiers;
    std::vector<std::unique_ptr<juce::dsp::ProcessorBase>> processors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DspEngine)
};
} // namespace Processor
