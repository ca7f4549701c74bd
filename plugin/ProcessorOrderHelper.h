#pragma once

#include "dsp/ChainOrder.h"

#include <juce_data_structures/juce_data_structures.h>

#include <utility>
#include <vector>

namespace Utilities
{
/** Reads the "processorOrder" text and plans how to move from one chain
    order to another by exchanging neighbours only.

    The chain engine and the editor's chain orderer both keep their units and
    racks alive across a reorder: they apply the same neighbour exchanges to
    their list of identifiers and to their objects, so the two stay aligned.

    Threading: stateless; [any thread]. Both functions allocate.
*/
class ProcessorOrderHelper
{
public:
    ProcessorOrderHelper() = delete;

    /** One exchange (i, i + 1) of the elements at positions i and i + 1, counted from 0. */
    using Swap = ChainOrder::Swap;

    /** Clears result, then fills it with the identifiers of the order text in
        the value, first unit first. Tokens are separated by ","; each is read
        like C's atoi (leading blanks skipped, digits up to the first other
        character, 0 when there are none), limited to the range of int.
        [any thread; allocates] */
    static void valueToVector (const juce::Value& value, std::vector<int>& result);

    /** The neighbour exchanges that, applied in order to from, sort it into
        the order of to: one exchange per pair of units whose relative order
        differs. Identifiers of from that are missing in to move behind all
        others, keeping their relative order; identifiers only in to are
        ignored. Never changes the length of the order it is applied to.
        [any thread; allocates] */
    static std::vector<Swap> determineSwapsRequiredBetween (const std::vector<int>& from, const std::vector<int>& to);

    /** Applies the exchanges to the order, in order; exchanges that reach
        outside it are skipped. [any thread; no allocation] */
    template <typename Element>
    static void applySwaps (const std::vector<Swap>& swaps, std::vector<Element>& order) noexcept
    {
        ChainOrder::applySwaps (swaps, order);
    }

    /** valueToVector and determineSwapsRequiredBetween, as the chain engine takes them. [any thread] */
    static ChainOrder::Planning chainPlanning() noexcept { return { valueToVector, determineSwapsRequiredBetween }; }
};
} // namespace Utilities
