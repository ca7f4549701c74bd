#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/** The editor's own settings file, which remembers the editor's scale under
    the key "sizeRatio".

    A stored scale is used only when it is a finite number from 0.5 to 2;
    anything else (a damaged or hand-edited file) opens the editor at its
    design size. Only scales inside that range are ever written.

    Threading: message thread only. Changes are written 3000 ms after the
    last one and when the object is destroyed.
*/
class EditorSettings
{
public:
    static constexpr float minimumRatio = 0.5f;
    static constexpr float maximumRatio = 2.0f;

    /** The file JUCE keeps for all users of the machine under the name
        "Ferrawn.settings", or the user's own when that one cannot be written.
        [message thread] */
    EditorSettings();

    /** A settings file at the given place. [message thread] */
    explicit EditorSettings (const juce::File& file);

    /** [message thread; writes pending changes] */
    ~EditorSettings();

    /** The stored scale when it is usable, else 1. [message thread] */
    float readSizeRatio();

    /** Stores the scale; one outside 0.5 to 2 (or not a number) is not stored.
        [message thread; allocates] */
    void storeSizeRatio (float ratio);

    /** The scale to open at for a stored value: the value when it is finite
        and from 0.5 to 2, else 1. [any thread; no allocation] */
    static float usableRatio (double stored) noexcept;

    /** The options of the settings file: name "Ferrawn", suffix "settings",
        XML, written 3000 ms after a change. [any thread; allocates] */
    static juce::PropertiesFile::Options options();

private:
    juce::PropertiesFile* file();

    juce::ApplicationProperties properties;
    std::unique_ptr<juce::PropertiesFile> givenFile;

    JUCE_DECLARE_NON_COPYABLE (EditorSettings)
};
