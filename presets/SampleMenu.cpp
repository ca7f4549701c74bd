/*
 * Builds a tree of the sample folder once, at construction, numbering its audio files, then serves
 * it as nested popup sub-menus and as lookups from id to file and from file to id. list handles
 * sub-folders before a folder's own files and passes one counter through every call, and
 * addFolderTo walks the tree in that same order, so ids rise from the top of the menu to the
 * bottom.
 */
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

/** Orders files by their names without extension, ignoring case. */
struct NameComparator
{
    static int compareElements (const juce::File& first, const juce::File& second)
    {
        return first.getFileNameWithoutExtension().compareIgnoreCase (second.getFileNameWithoutExtension());
    }
};

juce::Array<juce::File> sortedAudioFiles (const juce::File& folder)
{
    juce::Array<juce::File> files;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false))
        if (file.hasFileExtension (listedExtensions))
            files.add (file);

    // A stable sort: two files whose names differ only in extension, such as kick.wav and
    // kick.aiff, keep the order in which they were found.
    NameComparator comparator;
    files.sort (comparator, true);
    return files;
}
} // namespace

int SampleMenu::FileComparator::compareElements (const juce::File& first, const juce::File& second)
{
    return first.getFileName().compareNatural (second.getFileName(), false);
}

SampleMenu::SampleMenu (const juce::File& sampleFolder)
{
    // Ids start at 1 so that 0 can mean no item in idOf. Suppose the sample folder holds
    // sub-folder A with two files, plus one file of its own: A's files get 1 and 2, the folder's
    // own file gets 3, and numItems is 3. A missing folder leaves nextId at 1 and numItems at 0.
    auto nextId = 1;
    if (sampleFolder.isDirectory())
        root = list (sampleFolder, nextId);

    numItems = nextId - 1;
}

SampleMenu::Folder SampleMenu::list (const juce::File& folder, int& nextId)
{
    Folder listed { folder.getFileName(), {}, {} };

    for (const auto& sub : sortedSubFolders (folder))
        listed.subFolders.push_back (list (sub, nextId));

    for (const auto& file : sortedAudioFiles (folder))
        listed.items.push_back ({ file.getFileNameWithoutExtension(), nextId++, file });

    return listed;
}

void SampleMenu::addTo (juce::PopupMenu& menu) const
{
    addFolderTo (menu, root);
}

juce::File SampleMenu::fileFor (int id) const
{
    if (const auto* item = find (root, [id] (const Item& candidate) { return candidate.id == id; }))
        return item->file;

    return {};
}

int SampleMenu::idOf (const juce::File& file) const
{
    if (const auto* item = find (root, [&file] (const Item& candidate) { return candidate.file == file; }))
        return item->id;

    return 0;
}

const SampleMenu::Item* SampleMenu::find (const Folder& folder, const std::function<bool (const Item&)>& matches)
{
    // A folder's own items are tried before its sub-folders, and the first match ends the search.
    for (const auto& item : folder.items)
        if (matches (item))
            return &item;

    for (const auto& sub : folder.subFolders)
        if (const auto* item = find (sub, matches))
            return item;

    return nullptr;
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
