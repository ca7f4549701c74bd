#pragma once

#include <juce_core/juce_core.h>

namespace Service
{
/** Sorts files by full path without regard to case, as on the
    case-insensitive disks the presets were made on (juce::File's own order
    is case-sensitive on Linux). Paths differing only in case keep a fixed
    order between them. [any thread; may allocate] */
void sortByPathIgnoringCase (juce::Array<juce::File>& files);
} // namespace Service
