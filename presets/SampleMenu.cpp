#include "presets/SampleMenu.h"

namespace Service
{
namespace
{
/** The audio files the box lists; the extension is matched ignoring case, as
    the file systems the library is shared with do. */
constexpr auto listedExtensions = "wav;aiff";

juce::Array<juce::File> sortedSubFolders (const juce::File& folder)
{
    auto folders = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false);
    SampleMenu::FileComparator comparator;
    folders.sort (comparator);
    return folders;
}

juce::StringArray sortedAudioNames (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false))
        if (file.hasFileExtension (listedExtensions))
            names.add (file.getFileNameWithoutExtension());

    names.sort (true);
    return names;
}
} // namespace

int SampleMenu::FileComparator::compareElements (const juce::File& first, const juce::File& second)
{
    return first.getFileName().compareNatural (second.getFileName(), false);
}

SampleMenu::SampleMenu (const juce::File& sampleFolder)
{
    auto nextId = 1;
    if (sampleFolder.isDirectory())
        root = list (sampleFolder, nextId);
}

SampleMenu::Folder SampleMenu::list (const juce::File& folder, int& nextId)
{
    Folder listed { folder.getFileName(), {}, {} };

    for (const auto& sub : sortedSubFolders (folder))
        listed.subFolders.push_back (list (sub, nextId));

    for (const auto& name : sortedAudioNames (folder))
        listed.items.push_back ({ name, nextId++ });

    return listed;
}

void SampleMenu::addTo (juce::PopupMenu& menu) const
{
    addFolderTo (menu, root);
}

void SampleMenu::addFolderTo (juce::PopupMenu& menu, const Folder& folder)
{
    for (const auto& sub : folder.subFolders)
    {
        juce::PopupMenu subMenu;
        addFolderTo (subMenu, sub);
        menu.addSubMenu (sub.name, subMenu, true);
    }

    for (const auto& item : folder.items)
        menu.addItem (item.id, item.name);
}
} // namespace Service
