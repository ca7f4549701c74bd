#include "presets/PresetFile.h"

#include "plugin/Config.h"
#include "plugin/ParameterHelper.h"
#include "presets/ContentFolder.h"

namespace Service
{
namespace
{
/** JUCE's parser steps through UTF-8 by its lead bytes, so a broken sequence
    can carry it past the end of the text: only valid UTF-8 (or UTF-16 with
    its byte-order mark, which is converted whole) is parsed. */
bool isReadableText (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size >= 2 && ((data[0] == 0xff && data[1] == 0xfe) || (data[0] == 0xfe && data[1] == 0xff)))
        return true;

    return juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), (int) size);
}

/** A preset holds no text between its elements, and a ValueTree has no place
    for it: text an edited file carries is dropped before the state is built. */
void removeTextElements (juce::XmlElement& element)
{
    element.deleteAllTextElements();

    for (auto* child : element.getChildIterator())
        removeTextElements (*child);
}
} // namespace

juce::ValueTree readPresetFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxReadableFileBytes)
        return {};

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || ! isReadableText (bytes))
        return {};

    const auto xml = juce::parseXML (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
    // hasTagName ignores case; a root of another case is another type, whose
    // state the processor would refuse to restore from the host later on.
    if (xml == nullptr || xml->getTagName() != Config::parameterRootId)
        return {};

    removeTextElements (*xml);
    auto state = juce::ValueTree::fromXml (*xml);
    Utilities::ParameterHelper::removeNonFiniteValues (state);
    return state;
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
