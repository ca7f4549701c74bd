/*
 * Drives the preset bar, Gui::PresetEditor, against a real preset service: stepping through
 * presets with its buttons, the name and "*" edit mark it shows, and what it shows after a restart
 * or a host restore. Most tests use the PresetUiRig fixture's processor and presets. Tests that
 * need a particular starting state build their own processor instance and bar for each row. Edits
 * and restores reach the bar through the message loop, so tests pump messages with
 * pumpMessagesUntil or pumpMessagesBriefly before reading the shown text.
 */
#include "presets/PresetUiRig.h"

#include "gui/TriggerButton.h"
#include "presets/PresetEditor.h"

#include <thread>

namespace
{
using PresetBar = test::PresetUiRig;

/** The bar's push buttons in the order it adds them: previous, next, save, delete. */
std::vector<Gui::TriggerButton*> buttonsOf (Gui::PresetEditor& bar)
{
    // Only direct children are searched, and they are kept in getChildren order, which is the
    // order they were added.
    std::vector<Gui::TriggerButton*> buttons;
    for (auto* child : bar.getChildren())
        if (auto* button = dynamic_cast<Gui::TriggerButton*> (child))
            buttons.push_back (button);
    return buttons;
}

void click (juce::Button& button)
{
    // triggerClick acts through the message loop, so messages are pumped until the button is up
    // again. A further 20 ms lets whatever the click posted run before the caller checks the
    // result.
    button.triggerClick();
    test::pumpMessagesUntil ([&button] { return ! button.isDown(); });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

std::unique_ptr<Gui::PresetEditor> makeBar (Service::PresetManager& presets)
{
    auto bar = std::make_unique<Gui::PresetEditor> (presets);
    // Every test gives the bar 365 by 45, and the layout and snapshot checks rely on that size.
    bar->setBounds (0, 0, 365, 45);
    return bar;
}
} // namespace

// Presets A, B and C hold input gains of 1, 2 and 3, so the gain read after a click shows which
// file was really loaded.
TEST_F (PresetBar, StepsWrapAroundThePresetFolders)
{
    const auto a = makePreset ("A", 1.0f);
    const auto b = makePreset ("B", 2.0f);
    const auto c = makePreset ("C", 3.0f);

    // The values are the buttons' indices in buttonsOf: previous first, next second.
    enum Button { previous = 0, next = 1 };
    struct Case
    {
        const char* name;
        juce::File start; // none: a fresh instance that loaded nothing yet
        Button button;
        const char* expected;
        float expectedGain;
    };

    const Case cases[] {
        { "next from the last gives the first", c, next, "A", 1.0f },
        { "previous from the first gives the last", a, previous, "C", 3.0f },
        { "next from the middle", b, next, "C", 3.0f },
        { "previous from the middle", b, previous, "A", 1.0f },
        { "next before any load gives the first", {}, next, "A", 1.0f },
        { "previous before any load gives the last", {}, previous, "C", 3.0f },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.name);
        // A fresh processor for each row, so its service has loaded only the row's start preset,
        // or nothing.
        VentriskAudioProcessor instance;
        auto& service = *instance.presetManager;
        if (row.start != juce::File())
        {
            ASSERT_TRUE (service.loadPreset (row.start.getFullPathName()));
        }

        // The gain is set to -20, which no preset holds, so a click that loads nothing leaves -20
        // and fails the gain check.
        test::setParameter (instance, Config::Gain::inputGain.id, -20.0f);
        auto bar = makeBar (service);
        const auto buttons = buttonsOf (*bar);
        // Indexing by Button relies on exactly four buttons in this order.
        ASSERT_EQ (buttons.size(), 4u);

        click (*buttons[(size_t) row.button]);

        EXPECT_EQ (service.currentPreset.name, juce::String (row.expected));
        EXPECT_FLOAT_EQ (test::parameterValue (instance, Config::Gain::inputGain.id), row.expectedGain);
        EXPECT_EQ (bar->getShownText(), juce::String (row.expected));
    }
}

// With no preset files, both steps do nothing: the state is unchanged and the name stays
// "Default".
TEST_F (PresetBar, StepsWithNoPresetsLoadNothing)
{
    auto bar = makeBar (presets());
    EXPECT_EQ (bar->getShownText(), juce::String ("Default"));
    const auto before = stateText();

    bar->loadNextPreset();
    bar->loadPreviousPreset();

    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (bar->getShownText(), juce::String ("Default"));
}

TEST_F (PresetBar, StepsSkipAPresetThatCannotBeLoaded)
{
    makePreset ("A", 1.0f);
    const auto b = makePreset ("B", 2.0f);
    const auto c = makePreset ("C", 3.0f);
    // B is overwritten with text that is not a preset, so stepping onto it must fail.
    ASSERT_TRUE (b.replaceWithText ("not a preset"));
    ASSERT_TRUE (presets().loadPreset (c.getFullPathName()));

    auto bar = makeBar (presets());
    // From C, previous tries B and fails, so C stays shown with gain 3. The bar's place has still
    // moved to B, so the next previous reaches A.
    bar->loadPreviousPreset();
    EXPECT_EQ (bar->getShownText(), juce::String ("C")) << "a failed load shows no other name";
    EXPECT_FLOAT_EQ (inputGain(), 3.0f);

    bar->loadPreviousPreset();
    EXPECT_EQ (bar->getShownText(), juce::String ("A")) << "and the next step goes on past it";
}

TEST_F (PresetBar, AnEditShowsOneMarkUntilALoad)
{
    const auto a = makePreset ("A", 1.0f);
    auto bar = makeBar (presets());
    EXPECT_EQ (bar->getShownText(), juce::String ("A"));

    // Two edits before the check: the mark is one "*" added once, not once per edit.
    editAndWaitForMark (4.0f);
    editAndWaitForMark (5.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return bar->getShownText() == "A*"; }));
    test::pumpMessagesBriefly();
    EXPECT_EQ (bar->getShownText(), juce::String ("A*")) << "two edits, one mark";

    bar.reset();
    // A new bar built on the same service still shows "A*", so the mark is kept outside the bar.
    bar = makeBar (presets());
    EXPECT_EQ (bar->getShownText(), juce::String ("A*")) << "the mark survives closing the editor";

    // Loading a preset clears the mark.
    ASSERT_TRUE (bar->loadChosenPreset (a.getFullPathName()));
    EXPECT_EQ (bar->getShownText(), juce::String ("A"));

    // Host automation arrives on a thread of its own.
    std::thread automation ([this] { processor.apvts.getParameter (Config::Gain::inputGain.id)->setValueNotifyingHost (0.9f); });
    automation.join();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return bar->getShownText() == "A*"; })) << bar->getShownText();
}

TEST_F (PresetBar, AHostRestoreShowsTheStoredNameAndMark)
{
    makePreset ("A", 1.0f);
    auto bar = makeBar (presets());
    editAndWaitForMark (2.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return bar->getShownText() == "A*"; }));

    // The 0 after the 1 checks that a restore also clears a mark left by the previous restore, not
    // only that it sets one.
    for (const auto stored : { 0, 1, 0 })
    {
        SCOPED_TRACE (stored);
        VentriskAudioProcessor source;
        // Both are set on the source's state tree, so getStateInformation carries them in the
        // blob.
        source.apvts.state.setProperty (Config::Preset::currentName.key, "Stored", nullptr);
        source.apvts.state.setProperty (Service::PresetManager::modifiedProperty, stored, nullptr);
        juce::MemoryBlock blob;
        source.getStateInformation (blob);

        processor.setStateInformation (blob.getData(), (int) blob.getSize());

        const juce::String expected = stored == 1 ? "Stored*" : "Stored";
        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return bar->getShownText() == expected; })) << bar->getShownText();
        // Pumped again after the match, so that an edit signal arriving late from the restore
        // would show up as a mark.
        test::pumpMessagesBriefly();
        EXPECT_EQ (bar->getShownText(), expected) << "a restore is not an edit";
    }
}

TEST_F (PresetBar, AChosenPresetIsShownOnlyOnceLoaded)
{
    const auto a = makePreset ("A", 1.0f);
    const auto b = makePreset ("B", 2.0f);
    ASSERT_TRUE (presets().loadPreset (a.getFullPathName()));
    auto bar = makeBar (presets());

    const auto broken = b.getSiblingFile ("Broken.preset");
    ASSERT_TRUE (broken.replaceWithText ("not a preset"));
    // A file that does not parse and a file that does not exist both return false and leave A
    // shown.
    EXPECT_FALSE (bar->loadChosenPreset (broken.getFullPathName()));
    EXPECT_EQ (bar->getShownText(), juce::String ("A"));
    EXPECT_FALSE (bar->loadChosenPreset (a.getSiblingFile ("Gone.preset").getFullPathName()));
    EXPECT_EQ (bar->getShownText(), juce::String ("A"));

    EXPECT_TRUE (bar->loadChosenPreset (b.getFullPathName()));
    EXPECT_EQ (bar->getShownText(), juce::String ("B"));
    // Index 1 is B's place after A.
    EXPECT_EQ (bar->getCurrentPresetIndex(), 1);
    // Steps go on from the chosen preset's place, not from the place the bar had when it opened.
    bar->loadNextPreset();
    EXPECT_EQ (bar->getShownText(), juce::String ("A")) << "steps go on from the chosen preset";
}

// There are no expectations here: the test fails only if one of these calls reaches the destroyed
// bar.
TEST_F (PresetBar, ClosingTheBarPutsTheServiceHookBack)
{
    makePreset ("A", 1.0f);
    {
        auto bar = makeBar (presets());
        editAndWaitForMark (3.0f);
    }

    // Any call now would reach a deleted bar.
    presets().applyDirty();
    presets().presetNameValue = "Renamed";
    editAndWaitForMark (4.0f);
    test::pumpMessagesBriefly();
}

TEST_F (PresetBar, ALongNameShowsItsStartOnOneLineInsideTheBar)
{
    makePreset ("An evening of slow tape hiss over a very long and winding road", 1.0f);
    auto bar = makeBar (presets());

    // The last ComboBox child is taken, and the bar is expected to have only one.
    juce::ComboBox* name = nullptr;
    for (auto* child : bar->getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            name = box;
    ASSERT_NE (name, nullptr);
    EXPECT_TRUE (bar->getLocalBounds().contains (name->getBoundsInParent())) << "nothing of it is cut off";

    // The rows and columns the name draws in, in the bar.
    const auto image = bar->createComponentSnapshot (name->getBoundsInParent(), false, 1.0f);
    // A pixel with alpha above 0x40 counts as drawn, and rows and columns grow to the bounding box
    // of those pixels.
    juce::Range<int> rows, columns;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0x40)
            {
                // An empty Range starts the box at the first drawn pixel. Taking the union with
                // the default empty range would pull the box out to 0.
                rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith (y);
                columns = columns.isEmpty() ? juce::Range<int> (x, x + 1) : columns.getUnionWith (x);
            }

    EXPECT_LE (rows.getLength(), 16) << "one line of 13-point text";
    // The text begins within 6 px of its box's left edge and reaches within 12 px of the right
    // edge. So the start is shown and the rest fills the width.
    EXPECT_LE (columns.getStart(), 6) << "its start is shown";
    EXPECT_GE (columns.getEnd(), image.getWidth() - 12) << "and as much of it as fits";
}

namespace
{
/** What an open bar shows once every posted update has run. */
juce::String settledBarText (Gui::PresetEditor& bar)
{
    test::pumpMessagesBriefly();
    return bar.getShownText();
}

// An ASSERT inside a void helper ends only this helper on failure, not the test that called it.
void editUntilMarked (VentriskAudioProcessor& instance, float gain)
{
    test::setParameter (instance, Config::Gain::inputGain.id, gain);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return instance.presetManager->isModified(); }));
}

juce::MemoryBlock storedStateOf (VentriskAudioProcessor& instance)
{
    juce::MemoryBlock blob;
    instance.getStateInformation (blob);
    return blob;
}
} // namespace

TEST_F (PresetBar, AReopenedInstanceShowsTheNameAndMarkItShowedBefore)
{
    const auto a = makePreset ("A", 1.0f);
    const auto other = makePreset ("Other", 2.0f);

    struct Case
    {
        const char* name;
        std::function<void (VentriskAudioProcessor&)> use;
        const char* shown; // empty: "No preset selected"
    };

    // Builds a step that loads the given file into whichever instance it is applied to.
    auto load = [] (const juce::File& file) {
        return [file] (VentriskAudioProcessor& instance) { ASSERT_TRUE (instance.presetManager->loadPreset (file.getFullPathName())); };
    };
    auto edit = [] (VentriskAudioProcessor& instance) { editUntilMarked (instance, 7.0f); };
    auto save = [] (VentriskAudioProcessor& instance) { ASSERT_TRUE (instance.presetManager->savePreset ("Saved").wasOk()); };
    auto remove = [] (VentriskAudioProcessor& instance) { ASSERT_TRUE (instance.presetManager->deletePreset()); };
    // Unlike edit, this step does not wait for a mark: it only pumps messages, because the row
    // expects the shown text to stay empty.
    auto editAfterDelete = [] (VentriskAudioProcessor& instance) {
        test::setParameter (instance, Config::Gain::inputGain.id, 8.0f);
        test::pumpMessagesBriefly();
    };
    // Joins several steps into one, run in order on the same instance.
    auto steps = [] (std::vector<std::function<void (VentriskAudioProcessor&)>> all) {
        return [all] (VentriskAudioProcessor& instance) {
            for (const auto& s : all)
                s (instance);
        };
    };

    const Case cases[] {
        { "a fresh instance", [] (VentriskAudioProcessor&) {}, "Default" },
        { "a fresh instance, edited", edit, "Default*" },
        { "a loaded preset", load (a), "A" },
        { "a loaded preset, edited", steps ({ load (a), edit }), "A*" },
        { "a saved preset", steps ({ edit, save }), "Saved" },
        { "a saved preset, edited", steps ({ edit, save, edit }), "Saved*" },
        { "a deleted preset", steps ({ edit, save, remove }), "" },
        { "a preset edited, then deleted", steps ({ load (a), edit, save, edit, remove }), "" },
        { "a deleted preset, edited afterwards", steps ({ edit, save, remove, editAfterDelete }), "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryBlock stored;
        {
            // The first instance and its bar are destroyed before anything is restored, so the
            // reopened instance has only the stored blob to go on.
            VentriskAudioProcessor before;
            c.use (before);
            auto bar = makeBar (*before.presetManager);
            ASSERT_EQ (settledBarText (*bar), juce::String (c.shown)) << "before closing";
            stored = storedStateOf (before);
        }

        // A restart: a new instance, restored before its editor opens.
        VentriskAudioProcessor reopened;
        reopened.setStateInformation (stored.getData(), (int) stored.getSize());
        test::pumpMessagesBriefly();
        EXPECT_EQ (settledBarText (*makeBar (*reopened.presetManager)), juce::String (c.shown)) << "after a restart";
        EXPECT_EQ (storedStateOf (reopened), stored) << "showing it changed nothing";

        // A host restore into a running instance that shows another preset.
        VentriskAudioProcessor running;
        ASSERT_TRUE (running.presetManager->loadPreset (other.getFullPathName()));
        auto runningBar = makeBar (*running.presetManager);
        running.setStateInformation (stored.getData(), (int) stored.getSize());
        EXPECT_EQ (settledBarText (*runningBar), juce::String (c.shown)) << "after a restore with the editor open";
        EXPECT_EQ (settledBarText (*makeBar (*running.presetManager)), juce::String (c.shown)) << "and once it reopens";
    }
}
