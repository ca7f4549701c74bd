/*
 * Tests for the preset manager of a VentriskAudioProcessor covering saves, loads, deletes, host
 * state restores and lookups by name, plus when the modified mark is set or cleared. Each test
 * gets its own preset home and processor from the fixture. Edits set the mark asynchronously, so
 * tests pump messages until isModified turns true before checking. Tests swap in a counting lambda
 * for the applyDirty hook to see how often, and on which thread, a mark is applied. Failure cases
 * take a snapshot of the whole state first and compare it after the failed call.
 */
#include "RealtimeGuard.h"
#include "TestSignals.h"
#include "presets/ScopedPresetHome.h"

#include "gui/GlobalStateManager.h"
#include "presets/ContentFolder.h"
#include "presets/PresetFile.h"
#include "presets/PresetManager.h"
#include "presets/SampleLoader.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
const auto& inputGain = Config::Gain::inputGain.id;
const auto& nameKey = Config::Preset::currentName.key;
const auto& modifiedKey = Service::PresetManager::modifiedProperty;

// Serialises the whole state tree to XML text, so two snapshots compare as plain strings and any
// changed property or parameter shows up.
juce::String stateText (VentriskAudioProcessor& processor)
{
    return processor.apvts.copyState().createXml()->toString();
}

juce::String storedName (VentriskAudioProcessor& processor)
{
    return processor.apvts.state[nameKey].toString();
}

// Converts each normalised parameter value back into its own range with convertFrom0to1, so
// reloads are compared in real units. This relies on every parameter being a RangedAudioParameter.
std::vector<float> plainValues (VentriskAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (dynamic_cast<juce::RangedAudioParameter*> (p)->convertFrom0to1 (p->getValue()));
    return values;
}

class PresetService : public ::testing::Test
{
protected:
    Service::PresetManager& presets() { return *processor.presetManager; }

    /** Saves under the name and returns the file, failing the test when the save fails. */
    juce::File save (const juce::String& name)
    {
        const auto result = presets().savePreset (name);
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        return presets().currentPreset.file;
    }

    /** Edits a parameter and waits for the service to mark the preset as modified. */
    void editAndWaitForMark (float gain)
    {
        test::setParameter (processor, inputGain, gain);
        // An ASSERT in a void helper only leaves the helper, so the calling test keeps running
        // after a timeout here.
        ASSERT_TRUE (test::pumpMessagesUntil ([this] { return presets().isModified(); }));
    }

    // Declared before the processor, so it is built first and the processor is created under the
    // scoped preset home. It is also destroyed after the processor.
    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
};
} // namespace

TEST_F (PresetService, SavedPresetRestoresEveryParameterAndProperty)
{
    // A fixed seed makes the random parameter values the same on every run.
    juce::Random random (7);
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (random.nextFloat());
    processor.apvts.state.setProperty (Config::SamplePlayer::currentFileName.key, "vinyl crackle", nullptr);
    processor.apvts.state.setProperty (Config::Common::processorOrder.key, "5,4,3,2,1", nullptr);
    // Waiting for the mark here means the save below happens while modified, which the stored
    // attribute must not keep.
    ASSERT_TRUE (test::pumpMessagesUntil ([this] { return presets().isModified(); }));

    const auto file = save ("Dusty Keys");

    // Saves land in the user bank as Category 01/<name>/<name>.preset.
    EXPECT_EQ (file, home.userBank().getChildFile ("Category 01/Dusty Keys/Dusty Keys.preset"));
    EXPECT_EQ (presets().currentPreset.name, juce::String ("Dusty Keys"));
    EXPECT_EQ (storedName (processor), juce::String ("Dusty Keys"));
    EXPECT_FALSE (presets().isModified());

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName (Config::parameterRootId));
    EXPECT_EQ (xml->getStringAttribute (modifiedKey), juce::String ("0")) << "saved while modified, stored as unmodified";
    EXPECT_EQ (xml->getStringAttribute (nameKey), juce::String ("Dusty Keys"));

    VentriskAudioProcessor fresh;
    // A second processor proves the file alone carries the sound, not state left in the first
    // instance.
    ASSERT_TRUE (fresh.presetManager->loadPreset (file.getFullPathName()));

    const auto expected = plainValues (processor);
    const auto loaded = plainValues (fresh);
    ASSERT_EQ (loaded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (loaded[i], expected[i], 1.0e-4f * (1.0f + std::abs (expected[i]))) << fresh.getParameters()[(int) i]->getName (64);

    EXPECT_EQ (fresh.apvts.state[Config::SamplePlayer::currentFileName.key].toString(), juce::String ("vinyl crackle"));
    EXPECT_EQ (fresh.apvts.state[Config::Common::processorOrder.key].toString(), juce::String ("5,4,3,2,1"));
    EXPECT_EQ (storedName (fresh), juce::String ("Dusty Keys"));
    EXPECT_EQ (fresh.presetManager->currentPreset.file, file);
    EXPECT_FALSE (fresh.presetManager->isModified());
}

TEST_F (PresetService, ModifiedMarkIsSetByEditsAndClearedByLoadsAndSaves)
{
    int marks = 0;
    // Counts every time the manager applies a mark.
    presets().applyDirty = [&] { ++marks; };

    EXPECT_FALSE (processor.apvts.state.hasProperty (modifiedKey)) << "a fresh state carries no mark";

    editAndWaitForMark (3.0f);
    EXPECT_GE (marks, 1);

    const auto file = save ("Edited");
    EXPECT_FALSE (presets().isModified());

    // A second edit after the save sets the mark again, so the load below is what has to clear it.
    editAndWaitForMark (-6.0f);

    ASSERT_TRUE (presets().loadPreset (file.getFullPathName()));
    EXPECT_FLOAT_EQ (test::parameterValue (processor, inputGain), 3.0f);
    EXPECT_EQ ((int) processor.apvts.state[modifiedKey], 0);

    // Resets the counter before pumping, so only marks queued by the load itself would be counted.
    marks = 0;
    test::pumpMessagesBriefly();
    EXPECT_FALSE (presets().isModified()) << "the parameter changes of a load are not edits";
    EXPECT_EQ (marks, 0);
}

TEST_F (PresetService, TheInfoSwitchIsAViewSettingAndMarksNothing)
{
    int marks = 0;
    presets().applyDirty = [&] { ++marks; };
    const auto file = save ("Clean");

    // Toggles the info switch on, off and on, pumping after each change so any pending mark would
    // be applied.
    for (const auto on : { 1.0f, 0.0f, 1.0f })
    {
        test::setParameter (processor, Config::Gain::infoSW.id, on);
        test::pumpMessagesBriefly();
    }

    EXPECT_FALSE (presets().isModified());
    EXPECT_EQ (marks, 0);
    EXPECT_EQ (presets().currentPresetFile(), file);

    editAndWaitForMark (2.0f); // a sound edit after it is still one
    EXPECT_GE (marks, 1);
}

TEST_F (PresetService, AnEditFromAnotherThreadIsMarkedOnTheMessageThread)
{
    // A default-constructed id means the hook has not run yet.
    std::thread::id markedOn;
    presets().applyDirty = [&] { markedOn = std::this_thread::get_id(); };

    std::thread automation ([this] { processor.apvts.getParameter (inputGain)->setValueNotifyingHost (0.9f); });
    // Joining guarantees the write from the other thread finished before the checks that follow.
    automation.join();

    EXPECT_FALSE (processor.apvts.state.hasProperty (modifiedKey)) << "the other thread only raised a flag";
    EXPECT_EQ (markedOn, std::thread::id());

    ASSERT_TRUE (test::pumpMessagesUntil ([this] { return presets().isModified(); }));
    EXPECT_EQ (markedOn, std::this_thread::get_id());
}

TEST_F (PresetService, ParameterCallbackNeitherAllocatesNorLocks)
{
    FERRAWN_REQUIRE_REALTIME_GUARD();
    // Casts to the Listener base so the parameter callback can be called directly with index 0 and
    // value 0.5.
    auto& listener = static_cast<juce::AudioProcessorParameter::Listener&> (presets());
    std::size_t allocations = 0, locks = 0;
    {
        // The counts are read inside this scope, before the guard is destroyed.
        test::RealtimeGuard guard;
        listener.parameterValueChanged (0, 0.5f);
        allocations = guard.allocations();
        locks = guard.locks();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (locks, 0u);
    // Even without allocating or locking, the call must still lead to a mark once messages are
    // pumped.
    EXPECT_TRUE (test::pumpMessagesUntil ([this] { return presets().isModified(); })) << "and the call was heard";
}

TEST_F (PresetService, HostRestoreFollowsTheStoredNameAndMark)
{
    struct Case
    {
        const char* name;
        std::optional<int> storedMark;
        int expectedHookCalls;
    };

    // A missing mark and a stored mark of 0 both restore as unmodified. Only a stored 1 calls the
    // hook, exactly once.
    for (const auto& c : { Case { "no mark", std::nullopt, 0 }, Case { "mark 0", 0, 0 }, Case { "mark 1", 1, 1 } })
    {
        SCOPED_TRACE (c.name);
        VentriskAudioProcessor source;
        test::setParameter (source, inputGain, 9.0f);
        source.apvts.state.setProperty (nameKey, "Stored", nullptr);
        // The mark property is written only when the optional holds a value, so the "no mark" blob
        // has no such key.
        if (c.storedMark)
            source.apvts.state.setProperty (modifiedKey, *c.storedMark, nullptr);
        juce::MemoryBlock blob;
        source.getStateInformation (blob);

        VentriskAudioProcessor target;
        int hookCalls = 0;
        target.presetManager->applyDirty = [&] { ++hookCalls; };

        target.setStateInformation (blob.getData(), (int) blob.getSize());

        EXPECT_FLOAT_EQ (test::parameterValue (target, inputGain), 9.0f);
        EXPECT_EQ (target.presetManager->currentPreset.name, juce::String ("Stored"));
        // Checked right after setStateInformation, before any messages are pumped.
        EXPECT_EQ (hookCalls, c.expectedHookCalls);

        test::pumpMessagesBriefly();
        EXPECT_EQ (hookCalls, c.expectedHookCalls) << "a restore is not an edit";
        EXPECT_EQ (target.presetManager->isModified(), c.expectedHookCalls == 1);

        // Assigning the name value must write into the restored tree, proving the value was
        // rebound to the new state.
        target.presetManager->presetNameValue = "Renamed";
        EXPECT_EQ (storedName (target), juce::String ("Renamed")) << "the name value follows the new state";
    }
}

TEST_F (PresetService, BadPresetFilesChangeNothing)
{
    const auto folder = home.documents().getChildFile ("incoming");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // The single parameter entry sets the input gain to 12.0 when a file holding it loads.
    const juce::String params = "<PARAM id=\"" + inputGain + "\" value=\"12.0\"/>";
    const auto ours = "<FerrawnParameters presetCurrentName=\"Ours\">" + params + "</FerrawnParameters>";

    juce::MemoryBlock blob;
    // A real host state blob is written as a file below, as input that is valid for a host restore
    // but not a preset file.
    processor.getStateInformation (blob);
    // 3000 random bytes from seed 3, the same on every run.
    juce::MemoryBlock noise (3000);
    juce::Random (3).fillBitsRandomly (noise.getData(), noise.getSize());

    struct Case
    {
        const char* name;
        std::function<juce::String()> makePath;
        bool loads;
    };

    auto fileWith = [&folder] (const char* fileName, const juce::String& text) {
        const auto file = folder.getChildFile (fileName);
        test::ScopedPresetHome::write (file, text);
        return file.getFullPathName();
    };
    auto fileWithData = [&folder] (const char* fileName, const juce::MemoryBlock& data) {
        const auto file = folder.getChildFile (fileName);
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        return file.getFullPathName();
    };

    const Case cases[] {
        { "our own preset, as a control", [&] { return fileWith ("ours.preset", ours); }, true },
        { "missing file", [&] { return folder.getChildFile ("missing.preset").getFullPathName(); }, false },
        { "a folder", [&] { return folder.getFullPathName(); }, false },
        { "empty file", [&] { return fileWith ("empty.preset", {}); }, false },
        { "cut-off XML", [&] { return fileWith ("cut.preset", ours.dropLastCharacters (30)); }, false },
        { "random bytes", [&] { return fileWithData ("noise.preset", noise); }, false },
        { "a state blob", [&] { return fileWithData ("blob.preset", blob); }, false },
        { "another root type", [&] { return fileWith ("foreign.preset", "<OtherPlugin>" + params + "</OtherPlugin>"); }, false },
        { "huge file",
          [&] {
              // Pads the file with an XML comment of maxReadableFileBytes characters. The file
              // stays well formed, so only its size can make the load fail.
              return fileWith ("huge.preset", ours.replace ("</FerrawnParameters>",
                                                            "<!--" + juce::String::repeatedString ("x", (int) Service::maxReadableFileBytes)
                                                                + "--></FerrawnParameters>"));
          },
          false },
        { "relative path", [] { return juce::String ("incoming/ours.preset"); }, false },
        { "empty path", [] { return juce::String(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a new processor, so a case cannot see what an earlier load changed.
        VentriskAudioProcessor target;
        auto& service = *target.presetManager;
        // Sets a name and a pending mark first, so a failed load is shown to keep both.
        service.presetNameValue = "Before";
        test::setParameter (target, inputGain, -3.0f);
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return service.isModified(); }));
        const auto before = stateText (target);

        EXPECT_EQ (service.loadPreset (c.makePath()), c.loads);
        // The loading flag must be cleared again on both success and failure.
        EXPECT_FALSE (service.isLoading.load());

        if (c.loads)
        {
            EXPECT_FLOAT_EQ (test::parameterValue (target, inputGain), 12.0f);
            // The root attribute says "Ours", but the stored name is "ours", the file's name
            // without its extension.
            EXPECT_EQ (storedName (target), juce::String ("ours"));
            continue;
        }

        EXPECT_EQ (stateText (target), before);
        // currentPreset keeps "Default" and an empty file even though the name value was set to
        // "Before".
        EXPECT_EQ (service.currentPreset.name, juce::String ("Default"));
        EXPECT_EQ (service.currentPreset.file, juce::File());
        EXPECT_TRUE (service.isModified());
    }
}

TEST_F (PresetService, AFailedSaveChangesNothingAndSaysSo)
{
    // Saves "Kept", then edits, so each failed save must leave both that name and the mark in
    // place.
    save ("Kept");
    editAndWaitForMark (4.0f);
    const auto listed = presets().getAllPresetNames();

    // A non-empty folder where the file should go: the write cannot replace it.
    test::ScopedPresetHome::write (home.userBank().getChildFile ("Category 01/Blocked/Blocked.preset/inside.txt"), "x");

    // "Blocked" fails because a non-empty folder sits at the file's path. ".." and a blank name
    // fail as names.
    for (const auto* name : { "Blocked", "..", "   " })
    {
        SCOPED_TRACE (name);
        const auto result = presets().savePreset (name);

        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty());
        EXPECT_EQ (presets().currentPreset.name, juce::String ("Kept"));
        EXPECT_EQ (storedName (processor), juce::String ("Kept"));
        EXPECT_TRUE (presets().isModified());
        // The preset list taken before the attempts must come back unchanged, so no partial file
        // or folder is listed.
        EXPECT_EQ (presets().getAllPresetNames(), listed);
    }
}

TEST_F (PresetService, AnEscapingNameIsSavedInsideTheUserBank)
{
    for (const auto* name : { "../../escape", "/tmp/escape", "a/../../escape", "~escape", "~" })
    {
        SCOPED_TRACE (name);
        // Each name must still produce a file, and it must sit under Category 01.
        const auto file = save (name);
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_TRUE (file.isAChildOf (home.userBank().getChildFile ("Category 01"))) << file.getFullPathName();
    }

    // Searches from the parent of the documents folder down, so a preset written anywhere near the
    // test home is caught.
    for (const auto& entry : juce::RangedDirectoryIterator (home.documents().getParentDirectory(), true, "*.preset"))
        EXPECT_TRUE (entry.getFile().isAChildOf (home.userBank())) << entry.getFile().getFullPathName();
}

TEST_F (PresetService, TheLongestNameInAnyScriptCanBeSaved)
{
    // As many characters as a name may hold, each taking several bytes on disk.
    for (const auto* character : { u8"\u00e9", u8"\u97f3", u8"\U0001F3B9" })
    {
        // 300 copies of code points from the two-, three- and four-byte UTF-8 ranges give 600, 900
        // and 1200 bytes of name.
        const auto longest = juce::String::repeatedString (juce::String::fromUTF8 (character), 300);
        SCOPED_TRACE (juce::String::fromUTF8 (character).toStdString());

        const auto file = save (longest);
        EXPECT_TRUE (file.existsAsFile());
        // The saved name may be shorter than requested. It must match the file name and be a
        // prefix of the requested text.
        EXPECT_EQ (presets().currentPreset.name, file.getFileNameWithoutExtension());
        EXPECT_TRUE (longest.startsWith (presets().currentPreset.name));
    }
}

TEST_F (PresetService, LoadingKeepsTheNameUpToTheFirstStar)
{
    const auto saved = save ("Lead");
    // A copy under a name holding a star, so its file name differs from the name inside the XML.
    const auto starred = saved.getSiblingFile ("Lead*Wide.preset");
    ASSERT_TRUE (saved.copyFileTo (starred));

    ASSERT_TRUE (presets().loadPreset (starred.getFullPathName()));
    EXPECT_EQ (storedName (processor), juce::String ("Lead"));
    // The stored name stops before the first star, while currentPreset.name keeps the whole file
    // name.
    EXPECT_EQ (presets().currentPreset.name, juce::String ("Lead*Wide"));
}

TEST_F (PresetService, LoadingSetsTheInfoModeFromThePreset)
{
    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "info on" : "info off");
        test::setParameter (processor, Config::Gain::infoSW.id, on ? 1.0f : 0.0f);
        const auto file = save (on ? "Info On" : "Info Off");

        // Sets the global info mode to the opposite value before loading, so the load must set it
        // itself.
        Gui::GlobalStateManager::getInstance().setInfoMode (! on);
        ASSERT_TRUE (presets().loadPreset (file.getFullPathName()));
        EXPECT_EQ (Gui::GlobalStateManager::getInstance().getInfoMode(), on);
    }
    // The manager is a global singleton, so it is reset to keep the next test from starting in
    // info mode.
    Gui::GlobalStateManager::getInstance().setInfoMode (false);
}

TEST_F (PresetService, DeleteRemovesTheCurrentPresetFileOnly)
{
    const auto gone = save ("Gone");
    ASSERT_TRUE (presets().getAllPresetNames().contains (gone.getFullPathName()));

    EXPECT_TRUE (presets().deletePreset());
    EXPECT_FALSE (gone.exists());
    EXPECT_TRUE (gone.getParentDirectory().isDirectory()) << "the preset's folder stays";
    EXPECT_EQ (storedName (processor), juce::String());
    EXPECT_FALSE (presets().getAllPresetNames().contains (gone.getFullPathName()));
    // Once the file is gone, a second delete reports false.
    EXPECT_FALSE (presets().deletePreset()) << "already gone";

    // A preset loaded from outside the content folder is never deleted.
    const auto outside = home.documents().getChildFile ("outside.preset");
    // Saves "Copy" only to get a preset file, then copies it outside the content folder.
    ASSERT_TRUE (save ("Copy").copyFileTo (outside));
    ASSERT_TRUE (presets().loadPreset (outside.getFullPathName()));
    EXPECT_FALSE (presets().deletePreset());
    EXPECT_TRUE (outside.existsAsFile());
}

TEST_F (PresetService, APresetBehindALinkOutOfThePresetsFolderIsFoundOnlyInTheRunThatLoadedIt)
{
    // A bank kept elsewhere and linked into the presets folder.
    const auto shared = home.documents().getChildFile ("Shared");
    // Writes a preset into a folder outside the presets folder, then links that folder in under
    // the name "Shared".
    ASSERT_TRUE (Service::writePresetFile (processor.apvts.copyState(), shared.getChildFile ("Pads/Warm/Warm.preset")));
    ASSERT_TRUE (Service::presetsFolder().createDirectory().wasOk());
    // Creates the link at presets/Shared pointing to the shared folder, replacing any link already
    // there.
    ASSERT_TRUE (shared.createSymbolicLink (Service::presetsFolder().getChildFile ("Shared"), true));
    const auto linked = Service::presetsFolder().getChildFile ("Shared/Pads/Warm/Warm.preset");

    ASSERT_TRUE (presets().loadPreset (linked.getFullPathName()));
    EXPECT_EQ (presets().currentPresetFile(), linked) << "loaded here: the user's own choice";

    // A round trip through host state keeps the name "Warm" but drops the file, whose real path
    // lies outside the presets folder.
    juce::MemoryBlock stored;
    processor.getStateInformation (stored);
    VentriskAudioProcessor reopened;
    reopened.setStateInformation (stored.getData(), (int) stored.getSize());
    EXPECT_EQ (storedName (reopened), juce::String ("Warm"));
    EXPECT_EQ (reopened.presetManager->currentPresetFile(), juce::File()) << "a stored path is never followed out";
}

TEST_F (PresetService, PresetsAreFoundByTheirWholeName)
{
    EXPECT_TRUE (presets().getAllPresetNames().isEmpty());

    // "Bass 2" is saved before "Bass", so the sorted list below cannot just follow save order.
    const auto bassTwo = save ("Bass 2");
    const auto bass = save ("Bass");

    struct Case
    {
        const char* name;
        juce::File expected; // none: not found
    };

    // A prefix, different case or trailing space must all miss, so only the exact whole name is
    // found.
    for (const auto& c : { Case { "Bass", bass }, Case { "Bass 2", bassTwo }, Case { "Bas", {} }, Case { "bass", {} },
                           Case { "Bass 2 ", {} } })
    {
        SCOPED_TRACE (c.name);
        const auto found = Service::PresetManager::findPreset (c.name);
        EXPECT_EQ (found.has_value(), c.expected != juce::File());
        if (found)
        {
            EXPECT_EQ (found->file, c.expected);
        }
    }

    EXPECT_EQ (presets().getAllPresetNames(), juce::StringArray (bass.getFullPathName(), bassTwo.getFullPathName()))
        << "the folder \"Bass\" sorts before \"Bass 2\"";
}

TEST_F (PresetService, AChosenSampleOrANewOrderIsAnEditButALoadOrARestoreIsNot)
{
    namespace Player = Config::SamplePlayer;
    const auto samples = Player::defaultDirectory().value;
    auto& state = processor.apvts.state;
    // Stores a sample chosen from a path inside the default sample directory.
    auto choose = [&] (const char* path) { Service::SampleLoader::storeChoice (state, samples, samples.getChildFile (path)); };

    // "Base" holds One/kick.wav and the default order. "Other" holds Two/snare.wav and the order
    // 5,4,3,2,1.
    choose ("One/kick.wav");
    const auto base = save ("Base");
    choose ("Two/snare.wav");
    state.setProperty (Config::Common::processorOrder.key, "5,4,3,2,1", nullptr);
    const auto other = save ("Other");

    juce::MemoryBlock otherState;
    // Captured after "Other" was saved, so this blob holds Other's sample, order and name.
    processor.getStateInformation (otherState);

    struct Case
    {
        const char* name;
        std::function<void()> act;
        bool marks;
    };

    // Two/kick.wav has the same file name as Base's One/kick.wav, so an edit must be told apart by
    // more than the file name.
    const Case cases[] {
        { "choosing another sample", [&] { choose ("Two/snare.wav"); }, true },
        { "choosing one of the same name elsewhere", [&] { choose ("Two/kick.wav"); }, true },
        { "reordering the chain", [&] { state.setProperty (Config::Common::processorOrder.key, "2,1,3,4,5", nullptr); }, true },
        { "loading a preset of another sample and order", [&] { ASSERT_TRUE (presets().loadPreset (other.getFullPathName())); }, false },
        { "a host restore of another sample and order",
          [&] { processor.setStateInformation (otherState.getData(), (int) otherState.getSize()); }, false },
        { "a choice the same moment a preset loads over it",
          [&] { choose ("Two/snare.wav"); ASSERT_TRUE (presets().loadPreset (other.getFullPathName())); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from Base, and pumping before the hook is installed keeps the load's
        // own messages out of the count.
        ASSERT_TRUE (presets().loadPreset (base.getFullPathName()));
        test::pumpMessagesBriefly();
        int marks = 0;
        presets().applyDirty = [&] { ++marks; };

        c.act();
        test::pumpMessagesBriefly();

        EXPECT_EQ (presets().isModified(), c.marks);
        EXPECT_EQ (marks > 0, c.marks);
        // Replaces the counter with a no-op, since the counting lambda refers to a variable that
        // goes out of scope at the end of this pass.
        presets().applyDirty = [] {};
    }
}
