#include "presets/ContentFolder.h"

#include "plugin/Config.h"
#include "presets/FileOrder.h"

#include <cstdlib>
#include <memory>

namespace Service
{
namespace
{
// A preset name becomes both a folder and a file name (plus ".preset").
// Common file systems take at most 255 bytes in one name, and a character
// may take up to four of them, so the bytes are counted as well.
constexpr int maxNameLength = 100;
constexpr int maxFileNameBytes = 255;

// JUCE writes a file through a sibling named after it plus "_temp" and up to
// eight hex digits, so that name has to fit too.
constexpr int temporarySuffixBytes = 13;

/** The longest start of the name whose files (the preset and the temporary
    one it is written through) still fit in the bytes a file system allows. */
juce::String fittedToFileName (juce::String name)
{
    const auto extensionBytes = (int) ("." + Config::Preset::extension.value).getNumBytesAsUTF8();
    const auto maxNameBytes = maxFileNameBytes - temporarySuffixBytes - extensionBytes;
    while ((int) name.getNumBytesAsUTF8() > maxNameBytes)
        name = name.dropLastCharacters (1);
    return name;
}

juce::File documentsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

/** The folder the settings file names, or nothing when it names none. */
juce::File configuredContentRoot()
{
    const auto settingsFile = documentsFolder().getChildFile ("Ferrawn1_settings");
    if (! settingsFile.existsAsFile() || settingsFile.getSize() > maxReadableFileBytes)
        return {};

    const auto settings = juce::parseXML (settingsFile);
    if (settings == nullptr)
        return {};

    const auto location = settings->getStringAttribute ("content_location").trim();
    if (location.isEmpty() || ! juce::File::isAbsolutePath (location))
        return {};

    const juce::File root (location);
    return root.isDirectory() ? root : juce::File();
}

/** The entry of exactly that name in the folder: getChildFile would take a
    name starting with "~" for a home folder. */
juce::File entryNamed (const juce::File& folder, const juce::String& name)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
}

/** The file with every link on its way followed; a non-existent file when
    it cannot be resolved (it does not exist, say). */
juce::File withLinksFollowed (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.exists() ? file : juce::File();
   #else
    const std::unique_ptr<char, decltype (&std::free)> resolved (::realpath (file.getFullPathName().toRawUTF8(), nullptr),
                                                                 &std::free);
    return resolved != nullptr ? juce::File (juce::String::fromUTF8 (resolved.get())) : juce::File();
   #endif
}

/** A relative path of plain names: no root, no home, no "." or "..", no empty part. */
bool isPlainRelativePath (const juce::String& path)
{
    if (path.isEmpty() || juce::File::isAbsolutePath (path) || path.startsWithChar ('~') || path.containsChar ('\\'))
        return false;

    for (const auto& part : juce::StringArray::fromTokens (path, "/", {}))
        if (part.isEmpty() || part == "." || part == "..")
            return false;

    return true;
}

bool isRefusedCharacter (juce::juce_wchar c)
{
    return c < 0x20 || c == 0x7f || juce::String ("/\\:*?\"<>|").containsChar (c);
}
} // namespace

juce::File userPresetsLocation()
{
    const auto configured = configuredContentRoot();
    return configured != juce::File() ? configured : Config::quillbrookFolder();
}

juce::File presetsFolder()
{
    return userPresetsLocation().getChildFile ("Presets");
}

juce::String pathBelowPresetsFolder (const juce::File& file)
{
    const auto folder = presetsFolder();
    return file.isAChildOf (folder) ? file.getRelativePathFrom (folder).replaceCharacter ('\\', '/') : juce::String();
}

juce::File presetFileBelowPresetsFolder (const juce::String& storedPath)
{
    if (! isPlainRelativePath (storedPath))
        return {};

    const auto file = presetsFolder().getChildFile (storedPath);
    if (! file.existsAsFile() || ! file.hasFileExtension (Config::Preset::extension.value) || ! staysInsidePresetsFolder (file))
        return {};

    return file;
}

bool staysInsidePresetsFolder (const juce::File& file)
{
    const auto folder = presetsFolder();
    if (! file.isAChildOf (folder))
        return false;

    const auto resolvedFolder = withLinksFollowed (folder);
    const auto resolvedFile = withLinksFollowed (file);
    return resolvedFolder != juce::File() && resolvedFile.isAChildOf (resolvedFolder);
}

juce::File userBankFolder()
{
    return presetsFolder().getChildFile ("User");
}

juce::Array<juce::File> categoriesOf (const juce::File& bank)
{
    auto categories = bank.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
    categories.removeIf ([] (const juce::File& folder) { return folder.getFileName().equalsIgnoreCase ("Arp"); });
    sortByPathIgnoringCase (categories);
    return categories;
}

juce::String safePresetName (const juce::String& typedName)
{
    juce::String safe;
    for (auto c : typedName.trim())
        safe << (isRefusedCharacter (c) ? juce::juce_wchar ('_') : c);

    // A leading dot hides the preset's folder and file on Linux and macOS;
    // a name made only of dots ("." and "..": the folder itself or its
    // parent) is left with nothing.
    safe = safe.trimCharactersAtStart (". ");

    return fittedToFileName (safe.substring (0, maxNameLength)).trim();
}

juce::File userPresetFileFor (const juce::String& typedName)
{
    const auto name = safePresetName (typedName);
    if (name.isEmpty())
        return {};

    const auto bank = userBankFolder();
    const auto file = entryNamed (entryNamed (bank.getChildFile ("Category 01"), name),
                                  name + "." + Config::Preset::extension.value);

    // The name can no longer hold a separator; this keeps it so whatever the
    // rules above come to allow.
    return file.isAChildOf (bank) ? file : juce::File();
}
} // namespace Service
