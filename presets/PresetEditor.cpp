#include "presets/PresetEditor.h"

#include "presets/ContentFolder.h"
#include "presets/CreatePresetWindow.h"
#include "presets/UserPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
namespace
{
/** The folder of the shared list that holds the file, or -1. */
int indexOfFolderHolding (const juce::Array<Service::PresetFolder>& folders, const juce::File& file)
{
    for (int i = 0; i < folders.size(); ++i)
        for (const auto& preset : folders.getReference (i).presets)
            if (preset.file == file)
                return i;

    return -1;
}

/** The first folder whose first preset has exactly this name, or -1. */
int indexOfFolderNamed (const juce::Array<Service::PresetFolder>& folders, const juce::String& name)
{
    for (int i = 0; i < folders.size(); ++i)
        if (folders.getReference (i).presets.getReference (0).name == name)
            return i;

    return -1;
}
} // namespace

PresetEditor::PresetEditor (Service::PresetManager& manager)
    : presetManager (manager)
{
    refillList();

    const auto folders = Service::getUserPresets();
    currentPresetIndex = indexOfFolderHolding (folders, presetManager.currentPresetFile());
    if (currentPresetIndex < 0)
        currentPresetIndex = indexOfFolderNamed (folders, presetManager.currentPreset.name);

    // The service calls this on the message thread, or on a host thread that
    // holds it while restoring a state: only post the update.
    presetManager.applyDirty = [this] { triggerAsyncUpdate(); };
    presetManager.presetNameValue.addListener (this);

    presetComboBox.addListener (this);
    presetComboBox.setJustificationType (juce::Justification::centred);
    presetComboBox.setTextWhenNoChoicesAvailable ("No presets found");
    presetComboBox.setTextWhenNothingSelected ("No preset selected");
    presetComboBox.setLookAndFeel (&comboLook);

    auto makeButton = [this] (TriggerButton::Type type, std::function<void()> onClick) {
        auto button = std::make_unique<TriggerButton> (type);
        button->onClick = std::move (onClick);
        addAndMakeVisible (*button);
        return button;
    };
    previousButton = makeButton (TriggerButton::previousPreset, [this] { loadPreviousPreset(); });
    nextButton = makeButton (TriggerButton::nextPreset, [this] { loadNextPreset(); });
    saveButton = makeButton (TriggerButton::savePreset, [this] { askToSavePreset(); });
    deleteButton = makeButton (TriggerButton::deletePreset, [this] { askToDeletePreset(); });

    // The click area lies over the combo and takes its clicks, so its own list never opens.
    addAndMakeVisible (presetComboBox);
    addAndMakeVisible (boxArea);

    showCurrentPreset();
}

PresetEditor::~PresetEditor()
{
    dialog.reset();
    cancelPendingUpdate();

    presetManager.applyDirty = [] {};
    presetManager.presetNameValue.removeListener (this);

    presetComboBox.removeListener (this);
    presetComboBox.setLookAndFeel (nullptr);
}

void PresetEditor::resized()
{
    // Inside the bar, so that no part of a long name is cut off on its left;
    // short names stay centred where they always were.
    presetComboBox.setBounds (0, 14, 148, 28);
    previousButton->setBounds (173, 18, 20, 19);
    nextButton->setBounds (193, 18, 20, 19);
    // Side by side: the save and delete pictures fill their whole frames.
    saveButton->setBounds (225, 0, 49, 49);
    deleteButton->setBounds (276, 0, 49, 49);
    boxArea.setBounds (presetComboBox.getBoundsInParent());
}

void PresetEditor::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &presetComboBox && presetComboBox.getSelectedItemIndex() >= 0)
        loadChosenPreset (presetComboBox.getText());
}

//==============================================================================
void PresetEditor::loadPreviousPreset()
{
    step (-1);
}

void PresetEditor::loadNextPreset()
{
    step (1);
}

void PresetEditor::step (int direction)
{
    refillList();
    const auto count = presetComboBox.getNumItems();
    if (count == 0)
    {
        showCurrentPreset();
        return;
    }

    // After a delete the index is one past the last folder; another
    // instance's delete may have shortened the list further.
    const auto index = juce::jmin (currentPresetIndex, count);

    if (direction < 0)
        currentPresetIndex = index < 1 ? count - 1 : index - 1;
    else
        currentPresetIndex = index + 1 >= count ? 0 : index + 1;

    presetManager.loadPreset (presetComboBox.getItemText (currentPresetIndex));
    showCurrentPreset();
}

bool PresetEditor::loadChosenPreset (const juce::String& path)
{
    if (! presetManager.loadPreset (path))
    {
        showCurrentPreset();
        return false;
    }

    currentPresetIndex = juce::jmax (0, indexOfFolderHolding (Service::getUserPresets(), juce::File (path)));
    showCurrentPreset();
    return true;
}

//==============================================================================
void PresetEditor::askToSavePreset()
{
    if (dialog != nullptr)
        return;

    showDialog (std::make_unique<Service::CreatePresetWindow> (&presetManager.locationIndex,
                                                               presetManager.currentPresetFile(), presetName(),
                                                               dialogOwner()),
                [this] (int result, juce::AlertWindow& closed) {
                    if (result == 1)
                        saveUnder (static_cast<Service::CreatePresetWindow&> (closed).getPresetName());
                });
}

void PresetEditor::saveUnder (const juce::String& typedName)
{
    if (typedName.trim().isEmpty())
    {
        tell ("Preset Not Saved", "Please type a name for the preset.");
        return;
    }

    // The same file the save writes, so the question is about the file at stake.
    const auto file = Service::userPresetFileFor (typedName);
    if (! file.existsAsFile())
    {
        writePreset (typedName);
        return;
    }

    ask ("Preset Already Exists", "Preset already exists. Would you like to replace it?", "Replace",
         [this, typedName] { writePreset (typedName); });
}

void PresetEditor::writePreset (const juce::String& typedName)
{
    const auto result = presetManager.savePreset (typedName);
    if (result.failed())
    {
        tell ("Preset Not Saved", result.getErrorMessage());
        return;
    }

    refillList();
    const auto index = indexOfFolderHolding (Service::getUserPresets(), presetManager.currentPreset.file);
    if (index >= 0)
        currentPresetIndex = index;

    showCurrentPreset();
    sendChangeMessage();
}

void PresetEditor::askToDeletePreset()
{
    if (dialog != nullptr)
        return;

    const auto file = presetManager.currentPresetFile();
    if (! file.isAChildOf (Service::presetsFolder()))
    {
        tell ("Preset Not Deleted", "There is no saved preset file to delete.");
        return;
    }

    ask ("Delete Preset", "Delete the preset \"" + presetName() + "\"? Its file is removed from the disk.", "Delete",
         [this, file] { deleteAsked (file); });
}

void PresetEditor::deleteAsked (const juce::File& file)
{
    // Only the preset the question named, even if another was loaded or
    // restored while it was open.
    if (presetManager.currentPresetFile() != file || ! presetManager.deletePreset())
    {
        tell ("Preset Not Deleted", "The preset file \"" + file.getFullPathName() + "\" could not be deleted.");
        return;
    }

    refillList();
    currentPresetIndex = presetComboBox.getNumItems();
    showCurrentPreset();
    sendChangeMessage();
}

//==============================================================================
void PresetEditor::showDialog (std::unique_ptr<juce::AlertWindow> window, DialogResult onClosed)
{
    dialog = std::move (window);
    dialog->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [bar = juce::Component::SafePointer<PresetEditor> (this),
                                  onClosed = std::move (onClosed)] (int result) {
                                     // Closed with the editor: nobody is left to answer.
                                     if (bar == nullptr || bar->dialog == nullptr)
                                         return;

                                     const std::unique_ptr<juce::AlertWindow> closed (std::move (bar->dialog));
                                     onClosed (result, *closed);
                                 }),
                             false);

    if (auto* field = dialog->getTextEditor ("PresetName"))
        field->grabKeyboardFocus();
}

void PresetEditor::ask (const juce::String& title, const juce::String& question, const juce::String& yes,
                        std::function<void()> onYes)
{
    auto window = std::make_unique<juce::AlertWindow> (title, question, juce::MessageBoxIconType::WarningIcon,
                                                       dialogOwner());
    window->addButton (yes, 1);
    window->addButton ("Cancel", 0);

    showDialog (std::move (window), [onYes = std::move (onYes)] (int result, juce::AlertWindow&) {
        if (result == 1)
            onYes();
    });
}

void PresetEditor::tell (const juce::String& title, const juce::String& message)
{
    auto window = std::make_unique<juce::AlertWindow> (title, message, juce::MessageBoxIconType::WarningIcon,
                                                       dialogOwner());
    window->addButton ("OK", 1);
    showDialog (std::move (window), [] (int, juce::AlertWindow&) {});
}

juce::Component* PresetEditor::dialogOwner()
{
    // Over the editor, so a dialog never opens behind the host's window.
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;

    return getTopLevelComponent();
}

//==============================================================================
juce::String PresetEditor::getShownText() const
{
    return presetComboBox.getText();
}

void PresetEditor::handleAsyncUpdate()
{
    showCurrentPreset();
}

void PresetEditor::valueChanged (juce::Value&)
{
    // Also called on a host thread restoring a state (holding the message thread).
    triggerAsyncUpdate();
}

void PresetEditor::showCurrentPreset()
{
    const auto name = presetName();
    presetComboBox.setText (name.isNotEmpty() && presetManager.isModified() ? name + "*" : name,
                            juce::dontSendNotification);
}

juce::String PresetEditor::presetName() const
{
    const auto stored = presetManager.presetNameValue.toString();
    const auto& current = presetManager.currentPreset;

    // No preset named: the defaults of a state nothing was loaded into or
    // saved from yet, also after a restore; nothing after a delete.
    if (stored.isEmpty())
        return presetManager.namesDeletedPreset() ? juce::String() : Service::Preset().name;

    // The state keeps a name only up to its first "*"; show the whole file name.
    if (current.name.upToFirstOccurrenceOf ("*", false, false) == stored)
        return current.name;

    return stored;
}

void PresetEditor::refillList()
{
    presetComboBox.clear (juce::dontSendNotification);
    presetComboBox.addItemList (presetManager.getAllPresetNames(), 1);
}
} // namespace Gui
