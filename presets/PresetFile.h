#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Preset files: the whole parameter-tree state as UTF-8 XML, root element
    "FerrawnParameters", the state's extra properties as its attributes and
    one "PARAM" element per parameter.

    Threading: message thread in practice; they read or write the disk and
    allocate.
*/
namespace Service
{
/** The state stored in a preset file, or an invalid tree when the file is
    missing, a folder, too big, not XML or not a Ferrawn state (a file of
    another root type is refused, so it can never wipe the parameters).
    [any thread but the audio thread; allocates] */
juce::ValueTree readPresetFile (const juce::File& file);

/** Writes the state as a preset file, replacing any file there only once the
    whole text is written; returns whether it was. Creates the file's folder
    when missing. [any thread but the audio thread; allocates] */
bool writePresetFile (const juce::ValueTree& state, const juce::File& file);
} // namespace Service
