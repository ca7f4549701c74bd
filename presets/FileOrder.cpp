/*
 * Orders files by full path, comparing without case first.
 */
#include "presets/FileOrder.h"

#include <algorithm>

namespace Service
{
void sortByPathIgnoringCase (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        const auto byPath = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        // Paths equal without case fall back to case-sensitive order, so "x/B" sorts before "x/b".
        return byPath != 0 ? byPath < 0 : a.getFullPathName() < b.getFullPathName();
    });
}
} // namespace Service
