#pragma once

#include "presets/SampleMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Gui
{
/** The sampler rack's sample box: a combo box whose menu lists the sample
    folder (sub-folders as sub-menus) and which remembers each item's own
    file, so two samples of one name in two sub-folders stay two choices.

    The menu is listed again each time it opens, so files added meanwhile
    show. With nothing shown the box says so ("No Audio loaded", or "No
    samples" for an empty folder), and an empty folder's menu says where to
    put samples.

    Nothing here loads anything: the owner's onChange does, for the item the
    user chose.

    Threading: message thread only.
*/
class SampleBox : public juce::ComboBox
{
public:
    /** An empty box showing "No Audio loaded". [message thread] */
    SampleBox();

    /** Lists the folder as it is now, replacing the menu; the sample shown
        stays and nothing is sent. [message thread; allocates] */
    void fill (const juce::File& sampleFolder);

    /** Shows a stored sample name: selects the first item of that name, or
        none when no item has it (the name is still shown). Sends nothing.
        [message thread] */
    void showName (const juce::String& name);

    /** Shows a sample: selects the item of that very file, or, when no item
        is that file, shows the name as showName does. Sends nothing.
        [message thread] */
    void showSample (const juce::File& file, const juce::String& name);

    /** The id of the item step places after the selected one (step 1: next,
        -1: previous), wrapping at both ends; with nothing selected, next is
        the first item and previous the last. 0 for an empty menu.
        [message thread; no allocation] */
    int idAfterSelection (int step) const;

    /** As idAfterSelection, counting from the item of this file instead of
        the selected one when the menu holds it. [message thread; no allocation] */
    int idAfter (const juce::File& from, int step) const;

    /** The file of the selected item, or none. [message thread] */
    juce::File getSelectedFile() const;

    /** Lists the folder again, then opens the menu. [message thread; allocates] */
    void showPopup() override;

    /** The box, then the text for nothing shown, dimmed: the rack's look draws
        no box, so without it an empty box could not be found. [message thread] */
    void paint (juce::Graphics& g) override;

private:
    int idOf (const juce::File& file) const;

    juce::File folder;
    std::unique_ptr<Service::SampleMenu> menu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleBox)
};
} // namespace Gui
