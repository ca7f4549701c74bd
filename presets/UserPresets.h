#pragma once

#include "presets/PresetFolder.h"

/** The process-wide list of preset folders below the content root's
    "Presets" folder, shared by every plug-in instance in the process.

    The list is scanned on first use and kept until a save or delete
    invalidates it. Every folder at any depth that directly holds "*.preset"
    files is one entry, in full-path order without regard to case; folders
    without presets are left out, and so are preset files lying directly in
    "Presets".

    Threading: any thread but the audio thread. One lock guards the list, its
    validity and the rescan; callers only ever get a copy taken under it.
*/
namespace Service
{
/** A copy of the list, rescanned first when it was invalidated.
    [any thread but the audio thread; allocates, takes the list's lock] */
juce::Array<PresetFolder> getUserPresets();

/** Makes the next getUserPresets scan the disk again; called after a preset
    file was written or deleted. [any thread but the audio thread; takes the list's lock] */
void invalidateUserPresets();
} // namespace Service
