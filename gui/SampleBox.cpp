/*
 * Keeps a combo box in step with a sample folder through the menu object, which maps item ids to
 * files. fill rebuilds that menu and restores what was shown; showPopup calls fill before opening,
 * so the list is current. Neighbour stepping wraps by item index.
 */
#include "SampleBox.h"

namespace Gui
{
namespace
{
const juce::String nothingLoaded { "No Audio loaded" };
const juce::String noSamples { "No samples" };
} // namespace

SampleBox::SampleBox()
{
    setTextWhenNothingSelected (nothingLoaded);
}

void SampleBox::fill (const juce::File& sampleFolder)
{
    // Captured before clear(), which drops the selection along with the items.
    const auto shownFile = getSelectedFile();
    const auto shownName = getText();

    folder = sampleFolder;
    clear (juce::dontSendNotification);
    // The old menu is replaced here, so ids handed out earlier may now name other files.
    menu = std::make_unique<Service::SampleMenu> (sampleFolder);
    menu->addTo (*getRootMenu());

    const auto empty = menu->getNumItems() == 0;
    setTextWhenNothingSelected (empty ? noSamples : nothingLoaded);
    setTextWhenNoChoicesAvailable ("No samples yet: put WAV or AIFF files in " + sampleFolder.getFullPathName());

    // Puts back the file shown before, by its new id; if the file is gone, only its name is shown.
    showSample (shownFile, shownName);
}

void SampleBox::showName (const juce::String& name)
{
    setText (name, juce::dontSendNotification);
}

void SampleBox::showSample (const juce::File& file, const juce::String& name)
{
    // Id 0 means no item holds this file.
    if (const auto id = idOf (file); id != 0)
        setSelectedId (id, juce::dontSendNotification);
    else
        showName (name);
}

int SampleBox::idAfterSelection (int step) const
{
    return idAfter (getSelectedFile(), step);
}

int SampleBox::idAfter (const juce::File& from, int step) const
{
    const auto count = getNumItems();
    if (count == 0)
        return 0;

    const auto fromId = idOf (from);
    // A file not in the menu falls back to the selection, which is -1 when nothing is selected.
    auto index = fromId != 0 ? indexOfItemId (fromId) : getSelectedItemIndex();

    // With 3 items, forward from index 2 gives 0 and back from index 0 gives 2. From -1, forward
    // gives 0 and back gives 2.
    if (step > 0)
        index = index + 1 < count ? index + 1 : 0;
    else
        index = (index < 1 ? count : index) - 1;

    return getItemId (index);
}

juce::File SampleBox::getSelectedFile() const
{
    const auto id = getSelectedId();

    if (id == 0 || menu == nullptr)
        return {};

    return menu->fileFor (id);
}

void SampleBox::showPopup()
{
    fill (folder);
    juce::ComboBox::showPopup();
}

void SampleBox::paint (juce::Graphics& g)
{
    juce::ComboBox::paint (g);

    // The placeholder is drawn only while the box shows no text.
    if (getText().isNotEmpty())
        return;

    g.setColour (findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.6f));
    g.setFont (getLookAndFeel().getPopupMenuFont());
    g.drawFittedText (getTextWhenNothingSelected(), getLocalBounds(), juce::Justification::centred, 1);
}

int SampleBox::idOf (const juce::File& file) const
{
    // An empty File never matches an item.
    return menu != nullptr && file != juce::File() ? menu->idOf (file) : 0;
}
} // namespace Gui
