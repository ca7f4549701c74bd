/*
 * Caches one process-wide scan of the presets folder: foldersBelow lists every sub-folder at any
 * depth, presetsDirectlyIn collects each folder's own preset files, and scan keeps only the
 * folders that have some. getUserPresets runs the scan under the cache's lock when the flag is
 * clear. invalidateUserPresets only clears the flag, so the disk is read again on the next
 * request, not at once.
 */
#include "presets/UserPresets.h"

#include "plugin/Config.h"
#include "presets/ContentFolder.h"
#include "presets/FileOrder.h"

namespace Service
{
namespace
{
struct UserPresetsCache
{
    juce::CriticalSection lock;
    juce::Array<PresetFolder> folders;
    bool scanned = false;
};

UserPresetsCache& sharedCache()
{
    // A function-local static is built on its first call in a way C++ makes thread-safe, so the
    // lock exists before any caller takes it.
    static UserPresetsCache cache;
    return cache;
}

juce::Array<juce::File> foldersBelow (const juce::File& root)
{
    juce::Array<juce::File> folders;
    if (! root.isDirectory())
        return folders;

    // Hidden folders count; a link that leads back into the tree is not entered twice.
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findDirectories,
                                                            juce::File::FollowSymlinks::noCycles))
        folders.add (entry.getFile());

    sortByPathIgnoringCase (folders);
    return folders;
}

juce::Array<Preset> presetsDirectlyIn (const juce::File& folder)
{
    // Not recursive: deeper folders get their own entries through foldersBelow.
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*." + Config::Preset::extension.value,
                                        juce::File::FollowSymlinks::noCycles);
    sortByPathIgnoringCase (files);

    juce::Array<Preset> presets;
    for (const auto& file : files)
        presets.add (Preset (file));
    return presets;
}

juce::Array<PresetFolder> scan()
{
    juce::Array<PresetFolder> entries;

    for (const auto& folder : foldersBelow (presetsFolder()))
    {
        auto presets = presetsDirectlyIn (folder);
        if (! presets.isEmpty())
            entries.add ({ {}, std::move (presets) });
    }

    return entries;
}
} // namespace

juce::Array<PresetFolder> getUserPresets()
{
    auto& cache = sharedCache();
    const juce::ScopedLock lock (cache.lock);

    if (! cache.scanned)
    {
        cache.folders = scan();
        cache.scanned = true;
    }

    return cache.folders;
}

void invalidateUserPresets()
{
    auto& cache = sharedCache();
    const juce::ScopedLock lock (cache.lock);
    cache.scanned = false;
}
} // namespace Service
