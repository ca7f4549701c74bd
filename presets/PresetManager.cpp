#include "presets/PresetManager.h"

#include "gui/GlobalStateManager.h"
#include "plugin/Config.h"
#include "plugin/HostValueReport.h"
#include "presets/ContentFolder.h"
#include "presets/PresetFile.h"
#include "presets/UserPresets.h"

namespace Service
{
namespace
{
// Often enough that the modified mark appears as the user edits, rarely
// enough to cost nothing while nobody does.
constexpr int editPollIntervalMs = 50;

/** Whether changing the parameter edits the preset. The info switch only
    chooses what the editor's bubbles show: a view setting, not a sound. */
bool marksEdits (const juce::AudioProcessorParameter& parameter)
{
    const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter);
    return withId == nullptr || withId->paramID != Config::Gain::infoSW.id;
}

juce::String nameUpToFirstStar (const juce::String& name)
{
    return name.upToFirstOccurrenceOf ("*", false, false);
}
} // namespace

const juce::Identifier PresetManager::modifiedProperty { "modified" };

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parameters)
    : apvts (parameters)
{
    const auto ownFolder = Config::Preset::defaultDirectory().value;
    if (! ownFolder.isDirectory())
        ownFolder.createDirectory();

    presetNameValue.referTo (apvts.state.getPropertyAsValue (Config::Preset::currentName.key, nullptr));
    apvts.state.addListener (this);

    for (auto* parameter : apvts.processor.getParameters())
        if (marksEdits (*parameter))
            parameter->addListener (this);

    startTimer (editPollIntervalMs);
}

PresetManager::~PresetManager()
{
    stopTimer();

    for (auto* parameter : apvts.processor.getParameters())
        if (marksEdits (*parameter))
            parameter->removeListener (this);

    apvts.state.removeListener (this);
}

//==============================================================================
bool PresetManager::loadPreset (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;

    const juce::File file (path);
    const auto state = readPresetFile (file);
    if (! state.isValid())
        return false;

    isLoading = true;
    currentSampleFile = juce::File();

    apvts.replaceState (state);

    currentPreset = Preset (file);
    setStateName (nameUpToFirstStar (currentPreset.name));
    setModified (false);
    setStatePath (file);

    // Every parameter change so far was the load itself, not an edit.
    editsPending = false;
    isLoading = false;

    // The info switch travels with the preset; keep the help texts in step.
    const auto* info = apvts.getRawParameterValue (Config::Gain::infoSW.id);
    Gui::GlobalStateManager::getInstance().setInfoMode (info != nullptr && info->load() != 0.0f);
    return true;
}

juce::Result PresetManager::savePreset (const juce::String& typedName)
{
    const auto file = userPresetFileFor (typedName);
    if (file == juce::File())
        return juce::Result::fail ("\"" + typedName + "\" cannot be used as a preset name");

    const Preset saved (file);
    const auto name = nameUpToFirstStar (saved.name);

    // The copy carries the new name and is unmodified by definition; the live
    // state only changes once the file is safely written.
    auto state = apvts.copyState();
    state.setProperty (Config::Preset::currentName.key, name, nullptr);
    state.setProperty (modifiedProperty, 0, nullptr);
    state.setProperty (Config::Preset::currentPath.key, pathBelowPresetsFolder (file), nullptr);

    if (! writePresetFile (state, file))
        return juce::Result::fail ("cannot write the preset file \"" + file.getFullPathName() + "\"");

    invalidateUserPresets();
    currentPreset = saved;
    setStateName (name);
    setModified (false);
    setStatePath (file);
    editsPending = false;
    return juce::Result::ok();
}

bool PresetManager::deletePreset()
{
    const auto file = currentPresetFile();

    // Only ever the preset the user sees named, and only inside the presets tree.
    if (! file.existsAsFile() || ! file.isAChildOf (presetsFolder()) || ! file.deleteFile())
        return false;

    invalidateUserPresets();
    setStateName ({});
    setModified (false);
    setStatePath ({});
    return true;
}

juce::File PresetManager::currentPresetFile() const
{
    const auto storedName = apvts.state.getProperty (Config::Preset::currentName.key).toString();
    const auto bearsStoredName = [&storedName] (const juce::File& file) {
        return file.existsAsFile() && nameUpToFirstStar (Preset (file).name) == storedName;
    };

    const auto* storedPath = apvts.state.getPropertyPointer (Config::Preset::currentPath.key);

    // The file loaded or saved here, while the state still names it (a state
    // stored before the path was kept names it by the name alone).
    if (bearsStoredName (currentPreset.file)
        && (storedPath == nullptr || storedPath->toString() == pathBelowPresetsFolder (currentPreset.file)))
        return currentPreset.file;

    // A restored state: its path may come from anywhere, so it is only followed
    // to a file below the presets folder that still carries the stored name.
    if (storedPath != nullptr)
    {
        const auto file = presetFileBelowPresetsFolder (storedPath->toString());
        return bearsStoredName (file) ? file : juce::File();
    }

    // An older state restored: the one preset of the list that bears the
    // name; two of one name cannot be told apart.
    return onlyPresetNamed (storedName);
}

juce::File PresetManager::onlyPresetNamed (const juce::String& name)
{
    if (name.isEmpty())
        return {};

    juce::File found;
    for (const auto& folder : getUserPresets())
        for (const auto& preset : folder.presets)
            if (nameUpToFirstStar (preset.name) == name && preset.file.existsAsFile())
            {
                if (found != juce::File())
                    return {};

                found = preset.file;
            }

    return staysInsidePresetsFolder (found) ? found : juce::File();
}

juce::StringArray PresetManager::getAllPresetNames() const
{
    juce::StringArray paths;
    for (const auto& folder : getUserPresets())
        paths.add (folder.presets.getReference (0).file.getFullPathName());
    return paths;
}

std::optional<Preset> PresetManager::findPreset (const juce::String& name)
{
    for (const auto& folder : getUserPresets())
        for (const auto& preset : folder.presets)
            if (preset.name == name)
                return preset;

    return std::nullopt;
}

bool PresetManager::isModified() const
{
    return (int) apvts.state.getProperty (modifiedProperty) != 0;
}

bool PresetManager::namesDeletedPreset() const
{
    return apvts.state.getProperty (Config::Preset::currentName.key).toString().isEmpty()
           && apvts.state.hasProperty (modifiedProperty) && ! isModified();
}

void PresetManager::userChangedState()
{
    markModified();
}

//==============================================================================
void PresetManager::valueTreeRedirected (juce::ValueTree&)
{
    if (isLoading)
    {
        // The load itself names the preset and clears the mark afterwards.
        presetNameValue.referTo (apvts.state.getPropertyAsValue (Config::Preset::currentName.key, nullptr));
        return;
    }

    followNewState();
    stateReplaced = true;
}

void PresetManager::followNewState()
{
    presetNameValue.referTo (apvts.state.getPropertyAsValue (Config::Preset::currentName.key, nullptr));
    currentPreset.name = apvts.state.getProperty (Config::Preset::currentName.key).toString();

    if (isModified())
        applyDirty();
}

void PresetManager::parameterValueChanged (int, float)
{
    // Telling the host the values in force edits nothing.
    if (! isLoading.load() && ! HostValueReport::isReporting())
        editsPending.store (true);
}

void PresetManager::timerCallback()
{
    // A replacement sets every parameter after telling us of the new state;
    // those changes are the restore, not the user's edits.
    if (stateReplaced.exchange (false))
        editsPending = false;

    if (editsPending.exchange (false))
        markModified();
}

void PresetManager::markModified()
{
    if (namesDeletedPreset())
        return;

    setModified (true);
    applyDirty();
}

void PresetManager::setStateName (const juce::String& name)
{
    presetNameValue = name;
}

void PresetManager::setStatePath (const juce::File& file)
{
    apvts.state.setProperty (Config::Preset::currentPath.key, pathBelowPresetsFolder (file), nullptr);
}

void PresetManager::setModified (bool modified)
{
    apvts.state.setProperty (modifiedProperty, modified ? 1 : 0, nullptr);
}
} // namespace Service
