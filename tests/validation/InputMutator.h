#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace test
{
/** Makes the damaged inputs a fuzzer would try from a few valid seed inputs:
    truncations, bit flips, overwritten and inserted bytes, length and size
    fields set to huge values, spliced seeds and plain random bytes.
    Repeatable for a seed. */
class InputMutator
{
public:
    enum class Kind { truncated, bitFlips, overwrittenBytes, insertedBytes, hugeSizeField, spliced, randomBytes, valid };

    InputMutator (std::vector<juce::MemoryBlock> seeds, juce::int64 randomSeed);

    /** The next input, and the kind of damage done to it. */
    juce::MemoryBlock next (Kind& kind);

    /** True for the kinds that can never be a whole valid input: a strict
        prefix of a seed, or bytes that share nothing with one. */
    static bool isCertainlyInvalid (Kind kind) { return kind == Kind::truncated || kind == Kind::randomBytes; }

private:
    juce::MemoryBlock mutate (const juce::MemoryBlock& seed, Kind kind);

    std::vector<juce::MemoryBlock> seeds;
    juce::Random random;
};
} // namespace test
