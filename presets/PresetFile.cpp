#include "presets/PresetFile.h"

#include "plugin/Config.h"
#include "presets/ContentFolder.h"

namespace Service
{
juce::ValueTree readPresetFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxReadableFileBytes)
        return {};

    const auto xml = juce::parseXML (file);
    if (xml == nullptr || ! xml->hasTagName (Config::parameterRootId))
        return {};

    return juce::ValueTree::fromXml (*xml);
}

bool writePresetFile (const juce::ValueTree& state, const juce::File& file)
{
    const auto xml = state.createXml();
    if (xml == nullptr)
        return false;

    const auto folder = file.getParentDirectory();
    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        return false;

    // JUCE writes through a temporary sibling and renames it over the target,
    // so a failed write leaves an existing preset as it was.
    return xml->writeTo (file);
}
} // namespace Service
