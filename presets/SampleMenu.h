#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Service
{
/** What the sampler rack's sample box lists: the sample folder's audio files
    ("*.wav;*.aiff"), its sub-folders as sub-menus.

    Ids run from 1, depth first: the files of the first sub-folder tree come
    first, the sample folder's own files last, so they stay unique across the
    whole menu. Folders sort in natural order ("Kit 2" before "Kit 10") and
    files alphabetically, both ignoring case. A sub-folder without audio files
    still shows, as an empty sub-menu; a missing sample folder gives an empty menu.

    Threading: [message thread]; building allocates.
*/
class SampleMenu
{
public:
    struct Item
    {
        juce::String name; ///< the file name without extension, the box's text when chosen
        int id = 0;
        juce::File file;   ///< the file the item stands for: names repeat across sub-folders
    };

    struct Folder
    {
        juce::String name;
        std::vector<Folder> subFolders;
        std::vector<Item> items;
    };

    /** Natural order of file names, ignoring case. */
    struct FileComparator
    {
        static int compareElements (const juce::File& first, const juce::File& second);
    };

    /** Lists the folder as it is now. [message thread; allocates] */
    explicit SampleMenu (const juce::File& sampleFolder);

    /** The sample folder's own level: its sub-folders and its files. */
    const Folder& getRoot() const noexcept { return root; }

    /** Adds the sub-menus, then the sample folder's own files, to a menu such
        as the sample box's root menu. [message thread; allocates] */
    void addTo (juce::PopupMenu& menu) const;

    /** The file of the item with this id, or none. [message thread; no allocation] */
    juce::File fileFor (int id) const;

    /** The id of the item standing for this file, or 0. [message thread; no allocation] */
    int idOf (const juce::File& file) const;

    /** The number of items, all sub-menus included. [message thread; no allocation] */
    int getNumItems() const noexcept { return numItems; }

private:
    static Folder list (const juce::File& folder, int& nextId);
    static void addFolderTo (juce::PopupMenu& menu, const Folder& folder);
    static const Item* find (const Folder& folder, const std::function<bool (const Item&)>& matches);

    Folder root;
    int numItems = 0;

    JUCE_LEAK_DETECTOR (SampleMenu)
};
} // namespace Service
