#pragma once

#include <juce_dsp/juce_dsp.h>

namespace Processor
{
/** Holds a place in the chain for an effect unit that is not built yet: it
    leaves the audio untouched and only remembers which identifier it stands
    for, so the chain's order can still be followed and checked.

    Threading: [audio thread] for prepare, process and reset; nothing allocates.
*/
class PassThroughUnit : public juce::dsp::ProcessorBase
{
public:
    /** [message thread; no allocation] */
    explicit PassThroughUnit (int identifier) noexcept;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    /** Works in place, so leaving the block alone passes it through. */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    /** The identifier this unit stands for. [any thread] */
    int getIdentifier() const noexcept { return identifier; }

private:
    const int identifier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PassThroughUnit)
};
} // namespace Processor
