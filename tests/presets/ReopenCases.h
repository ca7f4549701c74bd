#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class VentriskAudioProcessor;

namespace test
{
/** The preset files the reopen cases work on, placed afresh for each case:
    a factory preset, a user preset, two presets of one name in two banks,
    and a preset file outside the content folder that no state may reach. */
struct ReopenLibrary
{
    juce::File beta, other, factoryTwin, userTwin, outside;

    /** Every file above that must outlive a delete of another. */
    juce::Array<juce::File> all() const { return { beta, other, factoryTwin, userTwin, outside }; }
};

/** Empties the "Presets" folder (and the folder outside it) and places the
    library. Call inside a ScopedPresetHome. */
ReopenLibrary placeReopenLibrary();

/** One way an instance can be closed and reopened with a preset shown. */
struct ReopenCase
{
    const char* name;

    /** Runs a new instance as the user did, stores its state as the host
        does, then changes the disk as may happen while it is closed;
        returns the stored state. */
    std::function<juce::MemoryBlock (const ReopenLibrary&)> store;

    /** What the bar shows after the reopen. */
    const char* shown;

    /** The file a delete removes and the browser opens on after the reopen;
        none where there is none to find. */
    std::function<juce::File (const ReopenLibrary&)> presetFile;
};

/** The reopen cases: loaded, edited, saved, changed on disk while closed,
    stored by an older build (no path beside the name), and stored paths
    that must not be followed. */
std::vector<ReopenCase> reopenCases();

/** One reopen of one case: the library placed afresh, the case's state
    stored, and the instance it is to be restored into, not restored yet. */
struct Reopen
{
    const ReopenCase& reopenCase;
    ReopenLibrary library;
    juce::MemoryBlock stored;

    /** The case's preset file; none where there is none to find. */
    juce::File presetFile;

    /** A running instance showing another preset ("Other"), else a new one. */
    bool intoRunningInstance;
    VentriskAudioProcessor& instance;

    /** Restores the stored state into the instance, as the host does. */
    void restore() const;
};

/** Runs the check for every reopen case twice: restored into a new instance
    (a restart) and into a running instance that shows another preset. */
void forEachReopen (const std::function<void (const Reopen&)>& check);
} // namespace test
