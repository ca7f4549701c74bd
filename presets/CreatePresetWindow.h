#pragma once

#include "presets/BaseLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Service
{
/** The save dialog: a "PresetName" field holding the current preset's
    name, a "Location" list of the User bank's categories, and the buttons
    "Save" (result 1) and "Cancel" (result 0; Escape does the same).

    The name stays selected until the user types or picks a place in it, so
    typing replaces it: also after the first click into the field, which a
    user makes where the host keeps the keyboard until then.

    The dialog only asks. Its owner shows it with enterModalState and a
    callback (never a nested modal loop: a plug-in's host may close the
    editor meanwhile), reads the typed name when the result is 1 and does
    the saving itself.

    The "Location" choice is remembered in the preset service's
    locationIndex for the next dialog of the same instance; saves always go
    to the category "Category 01".

    Threading: message thread only.
*/
class CreatePresetWindow : public juce::AlertWindow
{
public:
    /** Builds the dialog, centred over the associated component (the
        editor). locationIndex must outlive the dialog; it is read now and
        written whenever the user picks a location. The current preset's
        category becomes the chosen location when it is in the list.
        [message thread; allocates] */
    CreatePresetWindow (int* locationIndex, const juce::File& currentPresetFile, const juce::String& currentName,
                        juce::Component* editor);

    /** [message thread] */
    ~CreatePresetWindow() override;

    /** The name as typed, untrimmed. [message thread] */
    juce::String getPresetName() const;

    /** The "Location" entries: the folders directly in the User bank, sorted
        by full path without regard to case, without any named "Arp" in any
        case. [message thread; allocates] */
    static juce::Array<juce::File> userCategories();

private:
    /** Selects the whole name again after a plain click, once, while it is untouched. */
    struct FirstClickSelectsName : juce::MouseListener
    {
        void mouseUp (const juce::MouseEvent& e) override;

        juce::TextEditor* field = nullptr;
        juce::String untouchedName;
        bool done = false;
    };

    void chooseLocationOf (const juce::File& presetFile, const juce::Array<juce::File>& categories);

    juce::ComboBox* locationBox = nullptr;
    int* locationIndex;
    ::BaseLookAndFeel look;
    FirstClickSelectsName firstClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreatePresetWindow)
};
} // namespace Service
