#include "SampleBox.h"

namespace Gui
{
SampleBox::SampleBox()
{
    setTextWhenNothingSelected ("No Audio loaded");
}

void SampleBox::fill (const juce::File& sampleFolder)
{
    const auto shown = getText();

    clear (juce::dontSendNotification);
    menu = std::make_unique<Service::SampleMenu> (sampleFolder);
    menu->addTo (*getRootMenu());

    showName (shown);
}

void SampleBox::showName (const juce::String& name)
{
    setText (name, juce::dontSendNotification);
}

int SampleBox::idAfterSelection (int step) const
{
    const auto count = getNumItems();
    if (count == 0)
        return 0;

    auto index = getSelectedItemIndex();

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
} // namespace Gui
