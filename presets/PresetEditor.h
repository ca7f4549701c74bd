#pragma once

#include "gui/TriggerButton.h"
#include "presets/BoxArea.h"
#include "presets/CustomComboBoxLookAndFeel.h"
#include "presets/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Gui
{
/** The preset bar at the top of the editor: the current preset's name,
    followed by "*" once it was edited, and the buttons previous, next, save
    and delete. A press on the name goes to boxArea, whose change message
    tells the editor to show or hide the preset browser.

    The name shown always follows the preset service and the state: the
    stored name (or the whole file name of a preset whose name holds "*"),
    "Default" while no preset was loaded or saved, and "No preset selected"
    in grey after a delete. What it shows depends on the stored state alone
    (but for that whole file name), and the mark follows the state's
    "modified", so both survive closing the editor, a host's save and
    restore, and a restart.

    Saving and deleting ask first, in dialogs the bar owns and shows
    asynchronously over the editor. If the editor closes while one is open,
    the dialog closes with it and nothing is written or deleted.

    The bar sends a change message after a save and after a delete, so the
    editor can refill an open browser.

    Threading: message thread only. The service's hooks may reach it from a
    host thread during a state restore; they only post an update.
*/
class PresetEditor : public juce::Component,
                     public juce::ComboBox::Listener,
                     public juce::ChangeBroadcaster,
                     private juce::AsyncUpdater,
                     private juce::Value::Listener
{
public:
    /** Shows the service's current preset and installs the modified marker
        in the service's applyDirty. [message thread; allocates] */
    explicit PresetEditor (Service::PresetManager& presetManager);

    /** Closes an open dialog (answering nothing) and puts the do-nothing
        hook back into the service. [message thread] */
    ~PresetEditor() override;

    /** [message thread] */
    void resized() override;

    /** Loads the preset of a selected combo item (the bar itself never
        leaves one selected). [message thread] */
    void comboBoxChanged (juce::ComboBox*) override;

    //==============================================================================
    /** Loads the first preset of the previous preset folder, from the last
        after the first; with no presets, loads nothing. [message thread; allocates] */
    void loadPreviousPreset();

    /** Loads the first preset of the next preset folder, from the first
        after the last; with no presets, loads nothing. [message thread; allocates] */
    void loadNextPreset();

    /** Opens the save dialog; an existing preset of the typed name is
        replaced only after a second question. [message thread; allocates] */
    void askToSavePreset();

    /** Asks before deleting the preset whose name is shown; says so when
        there is none or the delete fails. [message thread; allocates] */
    void askToDeletePreset();

    /** Loads a preset chosen in the browser and, only when it loaded, shows
        its name. Returns whether it loaded. [message thread; allocates] */
    bool loadChosenPreset (const juce::String& path);

    //==============================================================================
    /** The text in the bar: the name and its mark, or empty. [message thread] */
    juce::String getShownText() const;

    /** The index, in the shared list of preset folders, of the current
        preset's folder; -1 or the number of folders when there is none. */
    int getCurrentPresetIndex() const noexcept { return currentPresetIndex; }

    /** The click area over the name. */
    BoxArea boxArea;

private:
    void handleAsyncUpdate() override;
    void valueChanged (juce::Value&) override;

    void showCurrentPreset();
    juce::String presetName() const;
    void refillList();
    void step (int direction);

    void saveUnder (const juce::String& typedName);
    void writePreset (const juce::String& typedName);
    void deleteAsked (const juce::File& file);

    using DialogResult = std::function<void (int result, juce::AlertWindow& closedDialog)>;
    void showDialog (std::unique_ptr<juce::AlertWindow> window, DialogResult onClosed);
    void ask (const juce::String& title, const juce::String& question, const juce::String& yes,
              std::function<void()> onYes);
    void tell (const juce::String& title, const juce::String& message);
    juce::Component* dialogOwner();

    int currentPresetIndex = -1;
    Service::PresetManager& presetManager;
    juce::ComboBox presetComboBox;
    CustomComboBoxLookAndFeel comboLook;
    std::unique_ptr<TriggerButton> previousButton, nextButton, saveButton, deleteButton;

    /** The one dialog open at a time, owned here so it closes with the editor. */
    std::unique_ptr<juce::AlertWindow> dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetEditor)
};
} // namespace Gui
