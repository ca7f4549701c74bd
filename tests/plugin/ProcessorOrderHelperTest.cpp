/*
 * Tests the parser that turns comma-separated order text into ints, and the planner that finds the
 * neighbour exchanges turning one order into another. Each table row parses both texts, plans from
 * one order to the other, checks that every step exchanges neighbours, and applies the plan to a
 * copy of the from order. A second test runs all 120 orders of five units and expects the number
 * of exchanges to equal the number of inversions.
 */
#include "TestSignals.h"

#include "plugin/ProcessorOrderHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace
{
using Utilities::ProcessorOrderHelper;
using Swaps = std::vector<ProcessorOrderHelper::Swap>;

std::vector<int> parse (const char* text)
{
    // The seed exposes a parser that appends without clearing, because the -1 would remain in the
    // result.
    std::vector<int> result { -1 }; // must be emptied first
    ProcessorOrderHelper::valueToVector (juce::Value (juce::var (text)), result);
    return result;
}

/** Each row parses both texts, plans from one order to the other and applies
    the plan. The texts exercise the parser; the orders exercise the planner. */
struct OrderCase
{
    const char* name;
    const char* fromText;
    const char* toText;
    std::vector<int> parsedTo;
    // Left empty where only the final order is pinned, not the exact plan.
    std::optional<Swaps> swaps; // checked when given
    std::vector<int> result;
};

// In these rows, identifiers missing from to end up behind those present, in their old relative
// order: "1,2,3,4,5" planned toward "4,2" gives 4,2,1,3,5. Identifiers found only in to are
// ignored, and an empty from gives an empty result.
const std::vector<OrderCase> orderCases {
    { "default text", "1,2,3,4,5", "1,2,3,4,5", { 1, 2, 3, 4, 5 }, Swaps {}, { 1, 2, 3, 4, 5 } },
    { "empty text", "1,2,3,4,5", "", {}, Swaps {}, { 1, 2, 3, 4, 5 } },
    { "blank after the comma", "2,1", "1, 2", { 1, 2 }, Swaps { { 0, 1 } }, { 1, 2 } },
    { "empty token reads 0", "2,0,1", "1,,2", { 1, 0, 2 }, Swaps { { 0, 1 }, { 1, 2 }, { 0, 1 } }, { 1, 0, 2 } },
    { "trailing comma reads 0", "0,3", "3,", { 3, 0 }, Swaps { { 0, 1 } }, { 3, 0 } },
    { "letters read 0", "2,0", "a,2", { 0, 2 }, Swaps { { 0, 1 } }, { 0, 2 } },
    { "decimal stops at the point", "1,2", "2.9", { 2 }, Swaps { { 0, 1 } }, { 2, 1 } },
    { "number beyond int", "1", "99999999999,1", { INT_MAX, 1 }, Swaps {}, { 1 } },
    { "one exchange", "1,2,3,4,5", "2,1,3,4,5", { 2, 1, 3, 4, 5 }, Swaps { { 0, 1 } }, { 2, 1, 3, 4, 5 } },
    { "last to front", "1,2,3,4,5", "5,1,2,3,4", { 5, 1, 2, 3, 4 },
      Swaps { { 3, 4 }, { 2, 3 }, { 1, 2 }, { 0, 1 } }, { 5, 1, 2, 3, 4 } },
    { "reversal", "1,2,3,4,5", "5,4,3,2,1", { 5, 4, 3, 2, 1 },
      Swaps { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 1 }, { 1, 2 }, { 0, 1 } },
      { 5, 4, 3, 2, 1 } },
    { "empty from", "", "1,2", { 1, 2 }, Swaps {}, {} },
    { "from of one element", "4", "1,2,4", { 1, 2, 4 }, Swaps {}, { 4 } },
    { "missing identifier moves behind", "1,2,3,4,5", "2,3,4,5", { 2, 3, 4, 5 },
      Swaps { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 } }, { 2, 3, 4, 5, 1 } },
    { "missing identifiers keep their places among themselves", "1,2,3,4,5", "4,2", { 4, 2 }, std::nullopt,
      { 4, 2, 1, 3, 5 } },
    { "identifiers only in to are ignored", "1,2,3", "3,9,2,1", { 3, 9, 2, 1 }, std::nullopt, { 3, 2, 1 } },
    { "repeated identifier in to takes its first place", "2,1,2", "1,2,2", { 1, 2, 2 }, Swaps { { 0, 1 } },
      { 1, 2, 2 } },
};
} // namespace

TEST (ProcessorOrderHelper, ParsesAndPlansEveryCase)
{
    for (const auto& c : orderCases)
    {
        SCOPED_TRACE (c.name);

        const auto from = parse (c.fromText);
        const auto to = parse (c.toText);
        EXPECT_EQ (to, c.parsedTo) << test::describeOrder (to);

        const auto swaps = ProcessorOrderHelper::determineSwapsRequiredBetween (from, to);
        if (c.swaps)
        {
            EXPECT_EQ (swaps, *c.swaps);
        }

        // Every step must be an exchange of neighbours inside the order, so
        // that it can be applied to a parallel list of objects as well.
        for (const auto& [first, second] : swaps)
            EXPECT_TRUE (first >= 0 && second == first + 1 && (size_t) second < from.size()) << first << "," << second;

        auto applied = from;
        ProcessorOrderHelper::applySwaps (swaps, applied);
        EXPECT_EQ (applied, c.result) << test::describeOrder (applied);
    }
}

TEST (ProcessorOrderHelper, PlansEveryPermutationOfFiveUnitsWithTheFewestExchanges)
{
    std::vector<int> to { 1, 2, 3, 4, 5 };
    const auto from = to;

    // Starting from the sorted order, do-while with next_permutation visits all 5! = 120 orders,
    // including the unchanged one.
    do
    {
        SCOPED_TRACE (test::describeOrder (to));

        // Counts the pairs i < j with to[i] > to[j]. For example, 5,1,2,3,4 has 4 such pairs,
        // which matches the four exchanges of the "last to front" row, and the reversal has 10.
        auto inversions = 0u;
        for (size_t i = 0; i < to.size(); ++i)
            for (size_t j = i + 1; j < to.size(); ++j)
                inversions += to[i] > to[j] ? 1u : 0u;

        const auto swaps = ProcessorOrderHelper::determineSwapsRequiredBetween (from, to);
        // Each exchange of neighbours changes the inversion count by exactly one, so this count is
        // the fewest possible.
        EXPECT_EQ (swaps.size(), inversions);

        auto applied = from;
        ProcessorOrderHelper::applySwaps (swaps, applied);
        EXPECT_EQ (applied, to);
    } while (std::next_permutation (to.begin(), to.end()));
}
