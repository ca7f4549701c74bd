/*
 * Names a preset after its file, falling back to "Default" when empty.
 */
#include "presets/Preset.h"

namespace Service
{
Preset::Preset (const juce::File& presetFile)
    : file (presetFile),
      name (presetFile.getFileNameWithoutExtension())
{
    if (name.isEmpty())
        name = "Default";
}
} // namespace Service
