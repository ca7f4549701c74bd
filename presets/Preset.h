#pragma once

#include <juce_core/juce_core.h>

namespace Service
{
/** One preset file and the name it is shown under: the file name without
    its extension, or "Default" for an entry without a file name.

    Threading: a plain value, copied freely; any thread that owns the copy.
*/
class Preset
{
public:
    /** [any thread; allocates] */
    explicit Preset (const juce::File& presetFile = {});

    juce::File file;
    juce::String name;
};
} // namespace Service
