/*
 * Builds the save dialog over the editor: a name field, Save and Cancel buttons, and a list of
 * User bank categories whose choice is written back through the caller's index. The index is first
 * set from the current preset's folder, then selected in the list.
 */
#include "presets/CreatePresetWindow.h"

#include "presets/ContentFolder.h"

namespace Service
{
namespace
{
// The field is created, and later read back, under this name.
const juce::String nameField { "PresetName" };
const juce::String locationList { "Location" };
} // namespace

CreatePresetWindow::CreatePresetWindow (int* locationIndexToUse, const juce::File& currentPresetFile,
                                        const juce::String& currentName, juce::Component* editor)
    : juce::AlertWindow ("Preset Name", "( Saves to The User Bank ) ", juce::MessageBoxIconType::NoIcon,
                         editor),
      locationIndex (locationIndexToUse)
{
    addTextEditor (nameField, currentName, {});
    firstClick.field = getTextEditor (nameField);
    firstClick.untouchedName = currentName;
    firstClick.field->addMouseListener (&firstClick, false);
    addButton ("Save", 1);
    addButton ("Cancel", 0);

    const auto categories = userCategories();
    // Sets the index before the list exists; with no matching category the caller's value stays.
    chooseLocationOf (currentPresetFile, categories);

    juce::StringArray names;
    for (const auto& category : categories)
        names.add (category.getFileName());

    addComboBox (locationList, names, {});
    locationBox = getComboBoxComponent (locationList);
    locationBox->setSelectedItemIndex (*locationIndex, juce::dontSendNotification);
    locationBox->onChange = [this] { *locationIndex = locationBox->getSelectedItemIndex(); };

    setLookAndFeel (&look);
}

CreatePresetWindow::~CreatePresetWindow()
{
    firstClick.field->removeMouseListener (&firstClick);
    // Needed because the AlertWindow base is destroyed after the look member.
    setLookAndFeel (nullptr);
}

void CreatePresetWindow::FirstClickSelectsName::mouseUp (const juce::MouseEvent& e)
{
    // The field puts the caret where it was clicked; a drag chose its own selection.
    if (done || ! e.mouseWasClicked() || e.getNumberOfClicks() > 1)
        return;

    if (field->getText() == untouchedName)
        field->selectAll();

    // Set after any plain click, also when the name was already edited.
    done = true; // once: a second click places the caret as usual
}

juce::String CreatePresetWindow::getPresetName() const
{
    return getTextEditorContents (nameField);
}

juce::Array<juce::File> CreatePresetWindow::userCategories()
{
    return categoriesOf (userBankFolder());
}

void CreatePresetWindow::chooseLocationOf (const juce::File& presetFile, const juce::Array<juce::File>& categories)
{
    // There is no break, so if several categories hold the file, the last one wins.
    for (int i = 0; i < categories.size(); ++i)
        if (presetFile.isAChildOf (categories.getReference (i)))
            *locationIndex = i;
}
} // namespace Service
