/*
 * Each test gets its own HOME below the run's HOME (or the temp folder), named after the running
 * test, and the user preset list is invalidated so it is rebuilt under that home. The destructor
 * restores HOME or unsets it, deletes the folder and invalidates the list again. Two helpers run
 * the JUCE message loop, either until a condition holds or for a fixed 200 ms.
 */
#include "presets/ScopedPresetHome.h"

#include "plugin/Config.h"
#include "presets/UserPresets.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace test
{
namespace
{
juce::String currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Without a running test, for example during global setup, a fixed name is used.
    if (info == nullptr)
        return "outside-a-test";

    return juce::File::createLegalFileName (juce::String (info->test_suite_name()) + "." + info->name());
}
} // namespace

ScopedPresetHome::ScopedPresetHome()
{
    // These two folders are resolved once per process: resolve them under the
    // run's own home, so nothing is created below a per-test home once it is gone.
    Config::SamplePlayer::defaultDirectory();
    // Both calls run before HOME changes, so the process keeps the folders it resolves under the
    // run's own home.
    Config::Preset::defaultDirectory();

    const auto* runHome = std::getenv ("HOME");
    originalHome = runHome != nullptr ? juce::String::fromUTF8 (runHome) : juce::String();

    // An empty or relative HOME falls back to the temp folder.
    const auto base = originalHome.isNotEmpty() && juce::File::isAbsolutePath (originalHome)
                          ? juce::File (originalHome)
                          : juce::File::getSpecialLocation (juce::File::tempDirectory);
    home = base.getChildFile ("preset-tests").getChildFile (currentTestName());
    // Deleting first means a folder left over from an earlier run of the same test starts out
    // empty.
    home.deleteRecursively();
    home.getChildFile ("Documents").createDirectory();

    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // Invalidating after setenv makes the preset list rebuild from the new home.
    Service::invalidateUserPresets();
}

ScopedPresetHome::~ScopedPresetHome()
{
    // HOME is restored before the folder is deleted and the list invalidated, so a rebuild sees
    // the run's home.
    if (originalHome.isNotEmpty())
        ::setenv ("HOME", originalHome.toRawUTF8(), 1);
    else
        ::unsetenv ("HOME");

    home.deleteRecursively();
    Service::invalidateUserPresets();
}

juce::File ScopedPresetHome::documents() const
{
    return home.getChildFile ("Documents");
}

juce::File ScopedPresetHome::defaultContentRoot() const
{
    return documents().getChildFile ("Quillbrook/Presets/Ferrawn");
}

juce::File ScopedPresetHome::userBank() const
{
    return defaultContentRoot().getChildFile ("Presets/User");
}

void ScopedPresetHome::write (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text)) << file.getFullPathName();
}

bool pumpMessagesUntil (const std::function<bool()>& condition)
{
    // 200 rounds of 10 ms each make about two seconds. If the condition already holds, no loop
    // runs at all.
    for (int i = 0; i < 200 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    // The condition is checked once more, so the result reflects the state after the last round.
    return condition();
}

void pumpMessagesBriefly()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
}
} // namespace test
