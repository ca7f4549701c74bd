#pragma once

#include "presets/Preset.h"

#include <juce_core/juce_core.h>

namespace Service
{
/** One folder of the content tree that directly holds preset files: its
    presets in sorted order, never empty. The name is kept for the browser
    and left empty.

    Threading: a plain value; the shared list of folders is only ever handed
    out as a copy.
*/
struct PresetFolder
{
    juce::String name;
    juce::Array<Preset> presets;
};
} // namespace Service
