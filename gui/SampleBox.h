#pragma once

#include "presets/SampleMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Gui
{
/** The sampler rack's sample box: a combo box whose menu lists the sample
    folder (sub-folders as sub-menus) and which remembers each item's own
    file, so two samples of one name in two sub-folders stay two choices.

    Nothing here loads anything: the owner's onChange does, for the item the
    user chose.

    Threading: message thread only.
*/
class SampleBox : public juce::ComboBox
{
public:
    /** An empty box showing "No Audio loaded". [message thread] */
    SampleBox();

    /** Lists the folder as it is now, replacing the menu; the text shown
        stays and nothing is sent. [message thread; allocates] */
    void fill (const juce::File& sampleFolder);

    /** Shows a stored sample name: selects the first item of that name, or
        none when no item has it (the name is still shown). Sends nothing.
        [message thread] */
    void showName (const juce::String& name);

    /** The id of the item step places after the selected one (step 1: next,
        -1: previous), wrapping at both ends; with nothing selected, next is
        the first item and previous the last. 0 for an empty menu.
        [message thread; no allocation] */
    int idAfterSelection (int step) const;

    /** The file of the selected item, or none. [message thread] */
    juce::File getSelectedFile() const;

private:
    std::unique_ptr<Service::SampleMenu> menu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleBox)
};
} // namespace Gui
