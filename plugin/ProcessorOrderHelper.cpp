#include "plugin/ProcessorOrderHelper.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Utilities
{
namespace
{
/** atoi's reading, without its undefined result for numbers beyond int. */
int leadingInteger (const juce::String& token)
{
    const auto value = std::strtol (token.toRawUTF8(), nullptr, 10);
    return (int) std::clamp (value, (long) INT_MIN, (long) INT_MAX);
}
} // namespace

void ProcessorOrderHelper::valueToVector (const juce::Value& value, std::vector<int>& result)
{
    result.clear();

    juce::StringArray tokens;
    tokens.addTokens (value.toString(), ",", "");

    result.reserve ((size_t) tokens.size());
    for (const auto& token : tokens)
        result.push_back (leadingInteger (token));
}

std::vector<ProcessorOrderHelper::Swap> ProcessorOrderHelper::determineSwapsRequiredBetween (const std::vector<int>& from,
                                                                                              const std::vector<int>& to)
{
    std::vector<Swap> swaps;
    swaps.reserve (from.size());

    // Where each element of from has to end up: its first place in to, or
    // behind everything when to does not hold it.
    std::vector<int> targets;
    targets.reserve (from.size());
    for (const auto identifier : from)
        targets.push_back ((int) std::distance (to.begin(), std::find (to.begin(), to.end(), identifier)));

    const auto n = targets.size();
    if (n < 2)
        return swaps;

    // A bubble sort moves only neighbours, which is what the callers can
    // apply to their parallel lists; every exchange it makes is recorded.
    for (size_t pass = 0; pass < n; ++pass)
    {
        for (size_t i = 0; i + 1 < n; ++i)
        {
            if (targets[i] > targets[i + 1])
            {
                std::swap (targets[i], targets[i + 1]);
                swaps.emplace_back ((int) i, (int) i + 1);
            }
        }
    }

    return swaps;
}
} // namespace Utilities
