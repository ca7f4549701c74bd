#pragma once

#include <juce_dsp/juce_dsp.h>

/** Keeps non-finite samples out of stateful filters: one NaN stored in a
    filter's state would otherwise silence or corrupt every later block.

    Threading: [audio thread]; no allocation.
*/
class SampleSanitiser
{
public:
    SampleSanitiser() = delete;

    /** Replaces NaN and infinite samples by 0; returns true when it found any. */
    static bool replaceNonFinite (juce::dsp::AudioBlock<float> block) noexcept;

    /** True when every sample of the block is finite. */
    static bool isFinite (juce::dsp::AudioBlock<const float> block) noexcept;
};
