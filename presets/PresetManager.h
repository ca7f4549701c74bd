#pragma once

#include "presets/Preset.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <optional>

namespace Service
{
/** The plug-in instance's preset service: loads preset files into the
    parameter state, saves the state as a user preset, deletes the current
    one, and keeps the current preset's name ("presetCurrentName"), its
    file's path below the "Presets" folder ("presetCurrentPath") and its
    "modified" mark in the state, so all three travel with the host's state
    blob and with every preset file.

    Any edit of a parameter but the info switch ("infoONOFF", a view
    setting) marks the preset as modified, and so does the user's choice of
    a sample or of the chain's order (the processor tells of those); a load
    or a good save clears the mark. Parameter edits may arrive on any thread,
    the audio thread included (host automation): they only raise an atomic
    flag, and a timer on the message thread writes the mark and calls
    applyDirty.

    A state that names no preset is either one no preset was loaded into or
    saved from yet (shown as "Default", marked once edited) or one whose
    preset was deleted; see namesDeletedPreset.

    Threading: everything here runs on the message thread except the
    parameter callbacks, which run on whatever thread changed a parameter.
    A host restore on another thread holds the message thread while it
    replaces the state, so the state-replaced callback runs as if there.
*/
class PresetManager : public juce::ValueTree::Listener,
                      public juce::AudioProcessorParameter::Listener,
                      private juce::Timer
{
public:
    /** Creates Documents/Ferrawn when missing, binds presetNameValue to the
        state's "presetCurrentName" and starts following edits and state
        replacements. [message thread; allocates] */
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameters);

    /** [message thread] */
    ~PresetManager() override;

    //==============================================================================
    /** Replaces the parameter state with the preset file at this full path,
        under the parameter tree's lock, names the current preset after the
        file, stores its path, clears "modified" and sets the info mode from
        "infoONOFF".
        Returns false, changing nothing, when the path names no readable
        Ferrawn preset (missing, a folder, too big, not XML, another root
        type). [message thread; allocates] */
    bool loadPreset (const juce::String& path);

    /** Writes the current state as the user preset named by the typed name
        (made safe first; see safePresetName). Only after a good write do the
        current preset, "presetCurrentName", "presetCurrentPath" and
        "modified" change; the file
        never carries "modified" as 1. On failure the result says why and
        nothing changes. [message thread; allocates] */
    juce::Result savePreset (const juce::String& typedName);

    /** Deletes the current preset's file (see currentPresetFile) when it
        lies in the content folder's "Presets" tree, clears
        "presetCurrentName", "presetCurrentPath" and "modified". Returns whether a file was
        deleted; nothing changes when none was. [message thread; allocates] */
    bool deletePreset();

    /** The current preset's file, when it exists and is the preset the state
        names, also in a new instance the state was restored into: the file
        last loaded or saved here while the state names it; else the file at
        the state's path below the "Presets" folder ("presetCurrentPath")
        when it still lies there, leads nowhere outside once links are
        followed, and carries the stored name; else, for a state stored
        before the path was kept, the one preset of the preset list with the
        stored name. With two such presets, or none, no file is returned.
        [message thread; allocates] */
    juce::File currentPresetFile() const;

    /** For each preset folder of the shared list, in its order, the full path
        of its first preset. [message thread; allocates] */
    juce::StringArray getAllPresetNames() const;

    /** The first preset in the shared list whose name is exactly this one
        (whole name, case-sensitive: "Bass" never finds "Bass 2").
        [message thread; allocates] */
    static std::optional<Preset> findPreset (const juce::String& name);

    /** True when the current preset was edited since it was loaded or saved. [message thread; no allocation] */
    bool isModified() const;

    /** True when the state names no preset because its preset was deleted.
        A fresh state names none either, but a delete also stores "modified"
        as 0, which is never stored beside an empty name otherwise (a fresh
        state carries no mark, or 1 once edited). Edits leave such a state
        unmarked: they depart from no preset. [message thread] */
    bool namesDeletedPreset() const;

    /** The user chose a sample or reordered the chain: an edit of the
        preset, marked as a parameter's is. [message thread] */
    void userChangedState();

    /** The state property holding the modified mark: the int 1 after an edit, 0 after a load, save or delete. */
    static const juce::Identifier modifiedProperty;

    //==============================================================================
    /** The state was replaced (a preset load or a host restore): follows the
        new state's name and "modified"; a restore is not an edit.
        [message thread, or a host thread holding it; allocates] */
    void valueTreeRedirected (juce::ValueTree& newState) override;

    /** A parameter changed: only raises the edits flag, unless a load is
        under way or the host is being told the values in force.
        [any thread, the audio thread included; no allocation, no lock] */
    void parameterValueChanged (int parameterIndex, float newValue) override;

    /** [any thread; does nothing] */
    void parameterGestureChanged (int, bool) override {}

    //==============================================================================
    /** True while loadPreset replaces the state. */
    std::atomic<bool> isLoading { false };

    /** The preset last loaded or saved; its name follows the state after a host restore. */
    Preset currentPreset;

    /** Called on the message thread, and only there, each time edits have
        marked the preset as modified (and after a restore of a modified
        state). Never empty: whoever replaces it puts a callable back. */
    std::function<void()> applyDirty = [] {};

    /** Bound to "presetCurrentName" of the current state. */
    juce::Value presetNameValue;

    /** The sample file last chosen in the sampler's sample box; a load resets it. */
    juce::File currentSampleFile;

    /** The save dialog's last chosen category. */
    int locationIndex = 0;

private:
    void timerCallback() override;

    void followNewState();
    void markModified();
    void setStateName (const juce::String& name);
    void setModified (bool modified);
    void setStatePath (const juce::File& file);

    static juce::File onlyPresetNamed (const juce::String& name);

    juce::AudioProcessorValueTreeState& apvts;

    /** Raised by edits on any thread; consumed by the timer on the message thread. */
    std::atomic<bool> editsPending { false };

    /** Raised when the state was replaced; the parameter updates of a
        replacement arrive after this, so the timer drops them as edits. */
    std::atomic<bool> stateReplaced { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
} // namespace Service
