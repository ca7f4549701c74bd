// The preset bar and the preset browser inside the editor. The tests with
// dialogs need an X display (see presets/PresetDialogsTest.cpp).

#include "gui/EditorSettings.h"
#include "gui/PluginEditor.h"
#include "gui/SamplerRack.h"
#include "presets/ContentFolder.h"
#include "presets/DialogDisplay.h"
#include "presets/PresetFile.h"
#include "presets/PresetUiRig.h"
#include "presets/SampleFiles.h"
#include "presets/SampleLoader.h"
#include "presets/UserPresets.h"

namespace
{
using Column = PresetsWindow::Column;

using test::frontDialog;
using test::pressOn;

// Fixture for the editor's preset bar and browser, built on test::PresetUiRig, whose home,
// processor and preset helpers the tests use; each editor opened here keeps its size ratio in a
// settings file under that home.
class EditorPresets : public test::PresetUiRig
{
protected:
    // Takes the processor as an argument so one test can open an editor per instance; every editor
    // gets its own EditorSettings over the same file and is made visible before it is returned.
    std::unique_ptr<VentriskEditor> open (VentriskAudioProcessor& p)
    {
        auto editor = std::make_unique<VentriskEditor> (p, std::make_unique<EditorSettings> (settingsFile));
        editor->setVisible (true);
        return editor;
    }

    /** Presses the bar's name and waits for the browser to follow. */
    static void toggleBrowser (VentriskEditor& editor)
    {
        // The state before the press is kept so one helper both opens and closes the browser; the
        // EXPECT fails if the browser never changes while messages are pumped.
        const auto wasVisible = editor.getPresetBrowser().isVisible();
        pressOn (editor.getPresetBar().boxArea);
        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return editor.getPresetBrowser().isVisible() != wasVisible; }));
    }

    juce::File settingsFile = home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings");
};
} // namespace

// A press on a bank, then on a category, fills the next column, so the three presses below must
// come in that order before any preset row exists.
TEST_F (EditorPresets, TheNameOpensTheBrowserWhereAChoiceLoads)
{
    // Both presets share the Factory bank and the Pads category, so the browser shows one bank,
    // one category and two preset rows, Warm as row 0 and Zing as row 1; the numbers are what
    // inputGain() later reads back after each load.
    const auto pad = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    const auto lead = placePreset ("Factory/Pads/Zing/Zing.preset", 2.0f);
    auto editor = open (processor);
    auto& browser = editor->getPresetBrowser();
    EXPECT_FALSE (browser.isVisible());

    toggleBrowser (*editor);
    // ASSERT rather than EXPECT, since the getRow (0) calls below need the row to exist.
    ASSERT_EQ (browser.getColumn (Column::banks).getNumRows(), 1);
    pressOn (*browser.getColumn (Column::banks).getRow (0));
    pressOn (*browser.getColumn (Column::categories).getRow (0));

    pressOn (*browser.getColumn (Column::presets).getRow (0));
    EXPECT_EQ (presets().currentPreset.file, pad);
    EXPECT_FLOAT_EQ (inputGain(), 1.0f);
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Warm"));
    EXPECT_TRUE (browser.isVisible()) << "a single click leaves it open";

    // A click count of 2 at a point inside the row is a double click; unlike the single press
    // above, it loads and then hides the browser.
    pressOn (*browser.getColumn (Column::presets).getRow (1), { 5.0f, 5.0f }, 2);
    EXPECT_EQ (presets().currentPreset.file, lead);
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Zing"));
    EXPECT_FALSE (browser.isVisible()) << "a double click closes it";

    toggleBrowser (*editor);
    // Index 1 is Zing, the preset the double click loaded.
    EXPECT_EQ (browser.getColumn (Column::presets).getSelectedIndex(), 1) << "reopened on the current preset";
    // Closes the browser again, so the test ends with it in the state it started in.
    toggleBrowser (*editor);
}

TEST_F (EditorPresets, OpeningTheBrowserLeavesAnEditedPresetAndItsMarkAlone)
{
    // The current preset lies in the first bank and category, so opening the
    // browser walks right onto its row, as the keys would.
    const auto warm = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    // A second preset gives the category two rows, so a selected index of 0 shows the browser
    // landed on Warm and not merely on the only row.
    placePreset ("Factory/Pads/Zing/Zing.preset", 2.0f);
    ASSERT_TRUE (presets().loadPreset (warm.getFullPathName()));

    auto editor = open (processor);
    // The edit raises the input gain to 9 and waits for the modified mark; the snapshot below is
    // taken after it, so any change made by opening the browser shows up as a difference.
    editAndWaitForMark (9.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return editor->getPresetBar().getShownText() == "Warm*"; }));
    const auto before = stateText();

    // Two passes: the first opening and a reopening are each checked against the same snapshot.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE ("opening " + juce::String (opening + 1));
        toggleBrowser (*editor);
        // Lets any message posted by the opening run before the state is compared.
        test::pumpMessagesBriefly();

        auto& browser = editor->getPresetBrowser();
        ASSERT_EQ (browser.getColumn (Column::presets).getSelectedIndex(), 0) << "opened on the current preset";
        EXPECT_EQ (stateText(), before);
        EXPECT_FLOAT_EQ (inputGain(), 9.0f) << "the edit is kept";
        EXPECT_TRUE (presets().isModified());
        EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Warm*"));

        // Closes again so the next pass opens the browser anew.
        toggleBrowser (*editor);
    }
}

TEST_F (EditorPresets, ADoubleClickOnAPresetThatWillNotLoadKeepsTheBrowserOpen)
{
    const auto warm = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    const auto broken = placePreset ("Factory/Pads/Zing/Zing.preset", 2.0f);
    ASSERT_TRUE (presets().loadPreset (warm.getFullPathName()));
    // The file is overwritten after it is placed, so its row still appears in the browser but
    // loading it fails.
    ASSERT_TRUE (broken.replaceWithText ("not a preset"));
    auto editor = open (processor);
    auto& browser = editor->getPresetBrowser();
    toggleBrowser (*editor);
    // Taken after the browser is open, so only the failed double click is measured.
    const auto before = stateText();

    pressOn (*browser.getColumn (Column::presets).getRow (1), { 5.0f, 5.0f }, 2);

    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (stateText(), before);
    // No star after the name: the failed load neither changed the preset nor marked it as edited.
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Warm"));
}

TEST_F (EditorPresets, TheBarsChangeMessageRefillsOnlyAnOpenBrowser)
{
    placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    auto editor = open (processor);
    auto& browser = editor->getPresetBrowser();
    toggleBrowser (*editor);
    ASSERT_EQ (browser.getColumn (Column::banks).getNumRows(), 1);

    // A second bank appears on disk only after the browser has filled, so the bank count grows
    // from 1 to 2 only if the browser rescans.
    placePreset ("User/Category 01/New/New.preset", 3.0f);
    // The bar's change message is what the browser listens to; it is sent by hand here, with
    // nothing else changed.
    editor->getPresetBar().sendChangeMessage();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return browser.getColumn (Column::banks).getNumRows() == 2; }));
    EXPECT_TRUE (browser.isVisible());

    toggleBrowser (*editor);
    // The same message with the browser closed must not reopen it.
    editor->getPresetBar().sendChangeMessage();
    test::pumpMessagesBriefly();
    EXPECT_FALSE (browser.isVisible()) << "a closed browser stays closed";
}

TEST_F (EditorPresets, TwoInstancesLoadOnlyTheirOwnPresets)
{
    // Cold sorts before Warm, so in the shared Pads category Cold is row 0 and Warm row 1, as the
    // selected indexes below expect.
    const auto warm = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    const auto cold = placePreset ("Factory/Pads/Cold/Cold.preset", 2.0f);
    // A second processor with its own preset manager, loaded with a different preset from the
    // first.
    VentriskAudioProcessor second;
    ASSERT_TRUE (presets().loadPreset (warm.getFullPathName()));
    ASSERT_TRUE (second.presetManager->loadPreset (cold.getFullPathName()));

    auto editor = open (processor);
    auto secondEditor = open (second);
    toggleBrowser (*editor);
    toggleBrowser (*secondEditor);
    EXPECT_EQ (editor->getPresetBrowser().getColumn (Column::presets).getSelectedIndex(), 1);
    EXPECT_EQ (secondEditor->getPresetBrowser().getColumn (Column::presets).getSelectedIndex(), 0);

    // Re-opening the first window's bank re-selects its own preset, and a press loads into its own instance.
    auto& browser = editor->getPresetBrowser();
    // Pressing the bank refills the category and preset columns; the selection must come back to
    // the first instance's own preset, not the second's.
    pressOn (*browser.getColumn (Column::banks).getRow (0));
    EXPECT_EQ (browser.getColumn (Column::presets).getSelectedIndex(), 1);
    pressOn (*browser.getColumn (Column::presets).getRow (0));

    EXPECT_EQ (presets().currentPreset.file, cold);
    // The second instance was already on Cold and its gain still reads Cold's 2.0.
    EXPECT_EQ (second.presetManager->currentPreset.file, cold);
    EXPECT_FLOAT_EQ (test::parameterValue (second, Config::Gain::inputGain.id), 2.0f);

    // The reverse direction: the second editor loads Warm, and the first instance and its bar must
    // stay on Cold.
    pressOn (*secondEditor->getPresetBrowser().getColumn (Column::presets).getRow (1));
    EXPECT_EQ (second.presetManager->currentPreset.file, warm);
    EXPECT_EQ (presets().currentPreset.file, cold) << "the first instance keeps its own";
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Cold"));
}

TEST_F (EditorPresets, ClosingTheEditorWithADialogOpenWritesNothing)
{
    if (! test::displayForDialogs())
        GTEST_SKIP() << "needs an X display; ctest runs it under Xvfb as \"preset-dialogs\"";

    // Each case names a dialog and opens it on the bar the test passes in.
    struct Case
    {
        const char* name;
        std::function<void (Gui::PresetEditor&)> open;
    };

    const Case cases[] {
        { "save dialog", [] (Gui::PresetEditor& bar) { bar.askToSavePreset(); } },
        { "delete question", [] (Gui::PresetEditor& bar) { bar.askToDeletePreset(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The preset is made and then edited to 2, so there is an unsaved edit a save dialog could
        // write over the file.
        const auto kept = makePreset ("Kept", 1.0f);
        editAndWaitForMark (2.0f);
        const auto before = stateText();
        // The file's bytes before the dialog opens, compared with its bytes after the editor is
        // gone.
        juce::MemoryBlock bytes;
        ASSERT_TRUE (kept.loadFileAsData (bytes));

        auto editor = open (processor);
        c.open (editor->getPresetBar());
        // A SafePointer turns null when the dialog is deleted, so it can still be checked after
        // the editor that owned the dialog is destroyed.
        juce::Component::SafePointer<juce::AlertWindow> dialog (frontDialog());
        ASSERT_NE (dialog, nullptr);

        // The editor is destroyed while the dialog is still up, with no answer given to it.
        editor.reset();
        // Lets deferred deletions and posted messages run before anything is checked.
        test::pumpMessagesBriefly();

        EXPECT_EQ (dialog, nullptr) << "the dialog closed with the editor";
        EXPECT_EQ (frontDialog(), nullptr);
        juce::MemoryBlock after;
        EXPECT_TRUE (kept.loadFileAsData (after));
        EXPECT_EQ (after, bytes);
        EXPECT_EQ (stateText(), before);
        // The count stays at one, so neither closed dialog added or removed a user preset.
        EXPECT_EQ (Service::getUserPresets().size(), 1);
    }
}

namespace
{
/** The editor on a preset whose sample is the middle one of three in a
    folder of the test's own inside the sample folder, where the editor's
    sampler rack lists them (among whatever other tests put there). */
class EditorEdits : public EditorPresets
{
protected:
    // The three files are written with the same arguments, so they differ only by name; sorted,
    // kit b is the middle one, which is why next gives kit c and previous gives kit a in the test
    // below.
    EditorEdits()
    {
        for (auto* name : { "kit a", "kit b", "kit c" })
            test::writeAudio (kit.folder.getChildFile (juce::String (name) + ".wav"), 1, 44100.0, 441,
                              test::sineFill (440.0, 44100.0));
    }

    // Writes the choice straight into the processor's state tree, bypassing the editor, so a
    // preset made afterwards stores that sample.
    void chooseInState (const juce::String& name)
    {
        Service::SampleLoader::storeChoice (processor.apvts.state, library, kit.folder.getChildFile (name + ".wav"));
    }

    static Gui::SamplerRack& samplerRackOf (VentriskEditor& editor)
    {
        // The reference dynamic_cast throws std::bad_cast, failing the test, if the rack for the
        // sample player is not a SamplerRack.
        return dynamic_cast<Gui::SamplerRack&> (*editor.getChainOrderer().rackFor ((int) Config::ProcessorIdentifier::SamplePlayer));
    }

    /** The id of the box's item of this name, 0 when it has none. */
    static int itemNamed (juce::ComboBox& box, const juce::String& name)
    {
        // Item ids are matched by text; returning 0 when nothing matches makes setSelectedId clear
        // the selection rather than pick a wrong item.
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == name)
                return box.getItemId (i);
        return 0;
    }

    /** Drags a rack one column to the right, as the mouse would. */
    static void dragOneColumn (juce::Component& rack)
    {
        // All three events share the same source, the left button and the down position of
        // 100,100, so the rack measures the drag from that point.
        auto event = [&rack] (juce::Point<float> at, bool dragged) {
            const auto now = juce::Time::getCurrentTime();
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                     juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &rack, &rack, now,
                                     { 100.0f, 100.0f }, now, 1, dragged);
        };
        // The events go straight to the rack's handlers, bypassing any window; the drag and the
        // release sit exactly one rack width to the right of the press.
        rack.mouseDown (event ({ 100.0f, 100.0f }, false));
        rack.mouseDrag (event ({ 100.0f + (float) rack.getWidth(), 100.0f }, true));
        rack.mouseUp (event ({ 100.0f + (float) rack.getWidth(), 100.0f }, true));
    }

    /** The bar's text once every posted update has run. */
    static juce::String settledText (VentriskEditor& editor)
    {
        test::pumpMessagesBriefly();
        return editor.getPresetBar().getShownText();
    }

    // library must be declared before kit, since members are built in declaration order and kit is
    // made from library.
    const juce::File library = Config::SamplePlayer::defaultDirectory().value;
    const test::ScopedFolder kit { library };
};
} // namespace

TEST_F (EditorEdits, ChoosingASampleOrDraggingARackMarksThePresetAsAnEditDoes)
{
    // Chosen before the preset is made, so preset A stores kit b and reloading A always brings the
    // box back to it.
    chooseInState ("kit b");
    const auto a = makePreset ("A", 1.0f);
    auto editor = open (processor);
    auto& sampler = samplerRackOf (*editor);
    auto& box = sampler.getSampleBox();

    struct Case
    {
        const char* name;
        std::function<void()> act;
        const char* sample; // after the act
    };

    // Every case starts from kit b; dragging the second rack changes only the order, so the sample
    // stays kit b.
    const Case cases[] {
        { "a sample picked in the box", [&] { box.setSelectedId (itemNamed (box, "kit c"), juce::sendNotificationSync); }, "kit c" },
        { "the next sample", [&] { sampler.getNextSampleButton().triggerClick(); }, "kit c" },
        { "the previous sample", [&] { sampler.getPreviousSampleButton().triggerClick(); }, "kit a" },
        { "a rack dragged to another place", [&] { dragOneColumn (*editor->getChainOrderer().getRacks()[1]); }, "kit b" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Reloading A before each case undoes the previous case's edit and clears the mark.
        ASSERT_TRUE (editor->getPresetBar().loadChosenPreset (a.getFullPathName()));
        ASSERT_EQ (settledText (*editor), juce::String ("A")) << "the load itself is no edit";
        ASSERT_EQ (box.getText(), "kit b");
        const auto before = stateText();

        c.act();

        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return editor->getPresetBar().getShownText() == "A*"; }))
            << editor->getPresetBar().getShownText();
        EXPECT_EQ (box.getText(), c.sample);
        // The mark must come from a real change to the state, not from the bar alone.
        EXPECT_NE (stateText(), before);
    }
}

TEST_F (EditorEdits, OpeningTheEditorOrRestoringUnderItMarksNothing)
{
    // Two presets that differ in both sample and rack order: A has kit b and order 5,4,3,2,1,
    // Restored has kit c and 2,1,3,4,5.
    chooseInState ("kit b");
    processor.apvts.state.setProperty (Config::Common::processorOrder.key, "5,4,3,2,1", nullptr);
    const auto a = makePreset ("A", 1.0f);
    chooseInState ("kit c");
    processor.apvts.state.setProperty (Config::Common::processorOrder.key, "2,1,3,4,5", nullptr);
    const auto restored = makePreset ("Restored", 2.0f);
    // The processor state is captured while it still holds Restored's sample and order, then A is
    // loaded before the editor opens.
    juce::MemoryBlock restoredState;
    processor.getStateInformation (restoredState);
    ASSERT_TRUE (presets().loadPreset (a.getFullPathName()));
    const auto before = stateText();

    auto editor = open (processor);
    EXPECT_EQ (settledText (*editor), juce::String ("A"));
    EXPECT_EQ (samplerRackOf (*editor).getSampleBox().getText(), "kit b");
    EXPECT_EQ (stateText(), before) << "opening the editor changes nothing";

    // A host restoring state under an open editor: the bar, box and order must follow without
    // marking the preset modified.
    processor.setStateInformation (restoredState.getData(), (int) restoredState.getSize());
    EXPECT_EQ (settledText (*editor), juce::String ("Restored"));
    EXPECT_EQ (samplerRackOf (*editor).getSampleBox().getText(), "kit c");
    EXPECT_FALSE (presets().isModified());

    ASSERT_TRUE (editor->getPresetBar().loadChosenPreset (a.getFullPathName()));
    EXPECT_EQ (settledText (*editor), juce::String ("A"));
    EXPECT_FALSE (presets().isModified());
    // Loading A again brings back its own rack order, 5,4,3,2,1.
    EXPECT_EQ (editor->getChainOrderer().getOrder(), (std::vector<int> { 5, 4, 3, 2, 1 }));
}
