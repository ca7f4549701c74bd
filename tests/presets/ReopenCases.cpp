/*
 * Builds the reopen cases. Each case places a small preset library on disk, runs a throwaway
 * processor through loads, edits and saves, and takes its state as a host would store it. It may
 * then change the disk as if the plugin were closed. forEachReopen runs every case twice, once
 * into a new processor and once into one that has already loaded Other. It hands the check a
 * Reopen that holds the case, the library, the stored state and the expected file, with an empty
 * File where nothing should be found.
 */
#include "presets/ReopenCases.h"

#include "TestSignals.h"
#include "presets/ScopedPresetHome.h"

#include "plugin/Config.h"
#include "presets/ContentFolder.h"
#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "presets/UserPresets.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
using ReopenSteps = std::function<void (VentriskAudioProcessor&, const ReopenLibrary&)>;

// Each library file is written with its own input gain (1 to 5), so a load can be told apart by
// the gain.
juce::File writeReopenPreset (VentriskAudioProcessor& writer, const juce::File& file, float inputGain)
{
    setParameter (writer, Config::Gain::inputGain.id, inputGain);
    EXPECT_TRUE (Service::writePresetFile (writer.apvts.copyState(), file)) << file.getFullPathName();
    return file;
}

// A folder in the user's documents directory, outside the presets folder; the stored paths of the
// last cases lead into it.
juce::File reopenOutsideFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Outside");
}

/** A new instance that ran the actions, its state as the host stores it. */
juce::MemoryBlock reopenStoredAfter (const ReopenLibrary& library, const ReopenSteps& actions)
{
    // The instance is destroyed when this returns, so only the stored block remains, as when a
    // host closes the plugin.
    VentriskAudioProcessor instance;
    actions (instance, library);

    juce::MemoryBlock blob;
    instance.getStateInformation (blob);
    return blob;
}

// Takes a member pointer so the case can be built before any library exists. The file is looked up
// in the library placed for each run.
ReopenSteps reopenLoad (juce::File ReopenLibrary::*preset)
{
    return [preset] (VentriskAudioProcessor& instance, const ReopenLibrary& library) {
        ASSERT_TRUE (instance.presetManager->loadPreset ((library.*preset).getFullPathName()));
    };
}

void reopenEdit (VentriskAudioProcessor& instance, const ReopenLibrary&)
{
    setParameter (instance, Config::Gain::inputGain.id, 7.0f);
    // Waits until the service marks the preset as modified, so the stored state carries the edit.
    // A gain of 7 matches none of the library files.
    ASSERT_TRUE (pumpMessagesUntil ([&instance] { return instance.presetManager->isModified(); }));
}

void reopenSaveAsSaved (VentriskAudioProcessor& instance, const ReopenLibrary&)
{
    // Saves under the name Saved, which makes it the current preset; reopenSavedFile finds the
    // same file by that name.
    ASSERT_TRUE (instance.presetManager->savePreset ("Saved").wasOk());
}

/** As an older build stored it: the name without the file's path. */
void reopenForgetPath (VentriskAudioProcessor& instance, const ReopenLibrary&)
{
    // Without the stored path, a reopen can find the preset by its name alone. Twin exists in two
    // banks, so that name matches two files.
    instance.apvts.state.removeProperty (Config::Preset::currentPath.key, nullptr);
}

/** A state written by hand, naming a preset and a path that leads elsewhere. */
ReopenSteps reopenForge (const juce::String& name, std::function<juce::String (const ReopenLibrary&)> path)
{
    // The path is computed from the library at run time, because the library's files are placed
    // afresh for every run.
    return [name, path] (VentriskAudioProcessor& instance, const ReopenLibrary& library) {
        instance.apvts.state.setProperty (Config::Preset::currentName.key, name, nullptr);
        instance.apvts.state.setProperty (Config::Preset::currentPath.key, path (library), nullptr);
    };
}

ReopenSteps reopenSteps (std::vector<ReopenSteps> all)
{
    // Runs the steps in the order given on one instance, so reopenEdit followed by
    // reopenSaveAsSaved saves the edited state.
    return [all] (VentriskAudioProcessor& instance, const ReopenLibrary& library) {
        for (const auto& action : all)
            action (instance, library);
    };
}

std::function<juce::MemoryBlock (const ReopenLibrary&)> reopenRun (ReopenSteps actions, std::function<void (const ReopenLibrary&)> whileClosed = {})
{
    return [actions, whileClosed] (const ReopenLibrary& library) {
        auto blob = reopenStoredAfter (library, actions);
        // Disk changes run only after the instance is gone and its state is stored.
        if (whileClosed)
            whileClosed (library);
        // Invalidating the user preset list after the disk changes makes the next reader see the
        // changed disk rather than a list read earlier.
        Service::invalidateUserPresets();
        return blob;
    };
}

std::function<juce::File (const ReopenLibrary&)> reopenFileOf (juce::File ReopenLibrary::*preset)
{
    return [preset] (const ReopenLibrary& library) { return library.*preset; };
}

// Ignores the library, because the saved file's place depends only on the name Saved.
juce::File reopenSavedFile (const ReopenLibrary&)
{
    return Service::userPresetFileFor ("Saved");
}

juce::File reopenNoFile (const ReopenLibrary&)
{
    return {};
}
} // namespace

ReopenLibrary placeReopenLibrary()
{
    const auto presets = Service::presetsFolder();
    // Both folders are emptied first, so files left by an earlier run, such as Saved,
    // Renamed.preset or the Linked link, do not reach this one.
    presets.deleteRecursively();
    reopenOutsideFolder().deleteRecursively();

    VentriskAudioProcessor writer;
    ReopenLibrary library;
    library.beta = writeReopenPreset (writer, presets.getChildFile ("Factory/Keys/Beta/Beta.preset"), 1.0f);
    library.other = writeReopenPreset (writer, presets.getChildFile ("User/Category 01/Other/Other.preset"), 2.0f);
    library.factoryTwin = writeReopenPreset (writer, presets.getChildFile ("Factory/Keys/Twin/Twin.preset"), 3.0f);
    // Twin is written in both banks, so a state naming it without a path matches two files.
    library.userTwin = writeReopenPreset (writer, presets.getChildFile ("User/Category 01/Twin/Twin.preset"), 4.0f);
    library.outside = writeReopenPreset (writer, reopenOutsideFolder().getChildFile ("Victim/Victim.preset"), 5.0f);
    // Invalidated after the writes, so the next read of the list holds the new files.
    Service::invalidateUserPresets();
    return library;
}

std::vector<ReopenCase> reopenCases()
{
    // reopenSavedFile ignores its library, so an empty one is passed.
    const auto deleteSaved = [] (const ReopenLibrary&) { ASSERT_TRUE (reopenSavedFile ({}).deleteFile()); };
    const auto renameSaved = [] (const ReopenLibrary&) {
        ASSERT_TRUE (reopenSavedFile ({}).moveFileTo (reopenSavedFile ({}).getSiblingFile ("Renamed.preset")));
    };
    const auto moveBeta = [] (const ReopenLibrary& library) {
        const auto folder = library.beta.getParentDirectory();
        ASSERT_TRUE (folder.moveFileTo (folder.getSiblingFile ("Beta moved")));
    };
    const auto deleteBeta = [] (const ReopenLibrary& library) { ASSERT_TRUE (library.beta.deleteFile()); };
    const auto linkOutOfPresets = [] (const ReopenLibrary&) {
        // Makes Linked inside the presets folder a symbolic link to the outside folder, so
        // Linked/Victim/Victim.preset resolves to the outside file.
        ASSERT_TRUE (reopenOutsideFolder().createSymbolicLink (Service::presetsFolder().getChildFile ("Linked"), true));
    };

    // The bar keeps the stored name even where no file is found. That is the case after a delete,
    // a rename or a moved folder, with two Twin files, or with a stored path that leaves the
    // presets folder or names a preset of another name.
    return {
        { "a loaded preset", reopenRun (reopenLoad (&ReopenLibrary::beta)), "Beta", reopenFileOf (&ReopenLibrary::beta) },
        { "a loaded preset, edited", reopenRun (reopenSteps ({ reopenLoad (&ReopenLibrary::beta), reopenEdit })), "Beta*", reopenFileOf (&ReopenLibrary::beta) },
        { "a saved preset", reopenRun (reopenSteps ({ reopenEdit, reopenSaveAsSaved })), "Saved", reopenSavedFile },
        { "a saved preset, edited", reopenRun (reopenSteps ({ reopenEdit, reopenSaveAsSaved, reopenEdit })), "Saved*", reopenSavedFile },
        { "a user preset loaded", reopenRun (reopenLoad (&ReopenLibrary::userTwin)), "Twin", reopenFileOf (&ReopenLibrary::userTwin) },
        { "a saved preset deleted while closed", reopenRun (reopenSteps ({ reopenEdit, reopenSaveAsSaved }), deleteSaved), "Saved", reopenNoFile },
        { "a saved preset renamed while closed", reopenRun (reopenSteps ({ reopenEdit, reopenSaveAsSaved }), renameSaved), "Saved", reopenNoFile },
        { "a loaded preset whose folder was renamed while closed", reopenRun (reopenLoad (&ReopenLibrary::beta), moveBeta), "Beta", reopenNoFile },
        { "an older state naming one preset", reopenRun (reopenSteps ({ reopenLoad (&ReopenLibrary::beta), reopenForgetPath })), "Beta",
          reopenFileOf (&ReopenLibrary::beta) },
        { "an older state naming two presets of one name", reopenRun (reopenSteps ({ reopenLoad (&ReopenLibrary::userTwin), reopenForgetPath })),
          "Twin", reopenNoFile },
        { "an older state naming a preset deleted while closed",
          reopenRun (reopenSteps ({ reopenLoad (&ReopenLibrary::beta), reopenForgetPath }), deleteBeta), "Beta", reopenNoFile },
        { "a stored path climbing out of the presets folder",
          reopenRun (reopenForge ("Victim", [] (const ReopenLibrary& l) { return l.outside.getRelativePathFrom (Service::presetsFolder()); })),
          "Victim", reopenNoFile },
        { "a stored absolute path", reopenRun (reopenForge ("Victim", [] (const ReopenLibrary& l) { return l.outside.getFullPathName(); })),
          "Victim", reopenNoFile },
        { "a stored path through a link out of the presets folder",
          reopenRun (reopenForge ("Victim", [] (const ReopenLibrary&) { return juce::String ("Linked/Victim/Victim.preset"); }),
               linkOutOfPresets),
          "Victim", reopenNoFile },
        { "a stored path to a preset of another name",
          reopenRun (reopenForge ("Beta", [] (const ReopenLibrary&) { return juce::String ("User/Category 01/Other/Other.preset"); })),
          "Beta", reopenNoFile },
    };
}

void Reopen::restore() const
{
    // Passes the whole stored block to the instance, the same call a host uses to restore state.
    instance.setStateInformation (stored.getData(), (int) stored.getSize());
}

void forEachReopen (const std::function<void (const Reopen&)>& check)
{
    for (const auto& c : reopenCases())
    {
        // False restores into a new processor. True restores into one that has already loaded
        // Other, so the restore must replace a preset that is already shown.
        for (const bool intoRunningInstance : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (intoRunningInstance ? ", restored into a running instance" : ", restored into a new instance"));
            // The library is placed afresh on each pass, because cases delete, rename or link its
            // files.
            auto library = placeReopenLibrary();
            auto stored = c.store (library);
            // Computed after store has made its disk changes.
            auto presetFile = c.presetFile (library);

            // Made after the state is stored, so it is a different processor from the one that ran
            // the case.
            VentriskAudioProcessor instance;
            if (intoRunningInstance)
            {
                ASSERT_TRUE (instance.presetManager->loadPreset (library.other.getFullPathName()));
            }

            // The Reopen holds references to the case and to this instance, so it is valid only
            // during this call.
            check ({ c, library, stored, presetFile, intoRunningInstance, instance });
        }
    }
}
} // namespace test
