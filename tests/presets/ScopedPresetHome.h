#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace test
{
/** Gives one test its own empty home folder (below the run's HOME, which
    ctest points at the build tree) and removes it afterwards, so preset tests
    never see each other's files, even when run in parallel, and never touch
    the real home. Also empties the shared preset list before and after. */
class ScopedPresetHome
{
public:
    ScopedPresetHome();
    ~ScopedPresetHome();

    juce::File documents() const;
    juce::File defaultContentRoot() const;
    juce::File userBank() const;

    /** Writes text into a file, creating its folders. */
    static void write (const juce::File& file, const juce::String& text);

    ScopedPresetHome (const ScopedPresetHome&) = delete;
    ScopedPresetHome& operator= (const ScopedPresetHome&) = delete;

private:
    juce::String originalHome;
    juce::File home;
};

/** Runs the message loop until the condition holds or about two seconds
    have passed; returns the condition. */
bool pumpMessagesUntil (const std::function<bool()>& condition);

/** Runs the message loop long enough for every polling timer to fire a few times. */
void pumpMessagesBriefly();
} // namespace test
