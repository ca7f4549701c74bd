#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <utility>
#include <vector>

/** The chain's order as the chain engine keeps it: the unit identifiers,
    first unit first, changed only by exchanging neighbours, so that a list of
    objects kept beside it follows the same exchanges and stays aligned.

    Reading the order text and planning the exchanges belong to the owner's
    order helper, which hands both to the engine as a Planning: the chain
    needs nothing of its owner's code.
*/
namespace ChainOrder
{
/** One exchange (i, i + 1) of the elements at positions i and i + 1, counted from 0. */
using Swap = std::pair<int, int>;

/** How an order text is read and how one order becomes another. Plain
    functions, called on the thread that hears of a new order, never on the
    audio thread. */
struct Planning
{
    /** Clears order, then fills it with the identifiers of the order text. [any thread; allocates] */
    void (*read) (const juce::Value& text, std::vector<int>& order) = nullptr;

    /** The exchanges that, applied in order to from, sort it into the order of to. [any thread; allocates] */
    std::vector<Swap> (*swapsBetween) (const std::vector<int>& from, const std::vector<int>& to) = nullptr;
};

/** Applies the exchanges to the order, in order; exchanges that reach
    outside it are skipped. [any thread; no allocation] */
template <typename Element>
void applySwaps (const std::vector<Swap>& swaps, std::vector<Element>& order) noexcept
{
    for (const auto& [first, second] : swaps)
        if (first >= 0 && second >= 0 && (size_t) first < order.size() && (size_t) second < order.size())
            std::swap (order[(size_t) first], order[(size_t) second]);
}
} // namespace ChainOrder
