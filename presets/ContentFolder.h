#pragma once

#include <juce_core/juce_core.h>

/** Where presets live on disk.

    The content root is read from the settings file "Ferrawn1_settings" in the
    user's Documents folder (attribute "content_location", an absolute path)
    on every use, and falls back to Documents/Quillbrook/Presets/Ferrawn. Below
    it, "Presets" holds the banks, each bank its categories and each category
    one folder per preset; saved presets go to "Presets"/"User"/"Category 01".

    Threading: any thread; these read the disk and allocate, so never on the
    audio thread.
*/
namespace Service
{
/** The content root; not created when missing. [any thread but the audio thread; allocates] */
juce::File userPresetsLocation();

/** Content root / "Presets": the folder that holds the banks. [any thread but the audio thread; allocates] */
juce::File presetsFolder();

/** Content root / "Presets" / "User": the bank that receives saved presets. [any thread but the audio thread; allocates] */
juce::File userBankFolder();

/** The file's path below the "Presets" folder, "/" between folders, as a
    state stores it; empty when the file does not lie below that folder.
    [any thread but the audio thread; allocates] */
juce::String pathBelowPresetsFolder (const juce::File& file);

/** The preset file a stored path below the "Presets" folder names, or a
    non-existent file when the path is not a plain relative one (empty,
    absolute, "~", "." or ".." among its parts), names no existing ".preset"
    file, or leads out of the "Presets" folder once every link on the way is
    followed. A stored path may come from any state or preset, so it is never
    trusted further. [any thread but the audio thread; allocates] */
juce::File presetFileBelowPresetsFolder (const juce::String& storedPath);

/** True when the file lies below the "Presets" folder also once every link
    on the way to it is followed. [any thread but the audio thread; allocates] */
bool staysInsidePresetsFolder (const juce::File& file);

/** The categories of a bank: the folders directly in it, sorted by full path
    without regard to case, leaving out any named "Arp" in any case. Links are
    not followed. [any thread but the audio thread; allocates] */
juce::Array<juce::File> categoriesOf (const juce::File& bank);

/** The typed name made fit to be a file and folder name: trimmed, with path
    separators, characters that file systems refuse and control characters
    replaced by "_", leading dots dropped (a saved preset is never hidden),
    and shortened to a length every file system takes. Empty when nothing
    usable is left (an empty name, or one made only of dots).
    [any thread; allocates] */
juce::String safePresetName (const juce::String& typedName);

/** The file a save under the typed name writes:
    user bank / "Category 01" / name / name + ".preset". A non-existent file
    when the name is refused or the result would lie outside the user bank.
    [any thread but the audio thread; allocates] */
juce::File userPresetFileFor (const juce::String& typedName);

/** The largest preset or settings file that is read; anything bigger is not
    one of ours and is ignored rather than loaded into memory. */
constexpr juce::int64 maxReadableFileBytes = 4 * 1024 * 1024;
} // namespace Service
