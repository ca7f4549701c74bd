// The bar's save and delete dialogs are real windows, so these tests need an
// X display; without one they skip, and ctest runs them again under Xvfb
// (the test "preset-dialogs").

#include "presets/DialogDisplay.h"
#include "presets/PresetUiRig.h"
#include "presets/ReopenCases.h"

#include "presets/ContentFolder.h"
#include "presets/PresetEditor.h"

namespace
{
using test::frontDialog;

// Texts of the dialog's direct TextButton children, in child order.
juce::StringArray buttonTexts (juce::AlertWindow& dialog)
{
    juce::StringArray texts;
    for (auto* child : dialog.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            texts.add (button->getButtonText());
    return texts;
}

/** Waits until the dialog has been answered and is gone. */
void waitUntilClosed (juce::AlertWindow& dialog)
{
    // A SafePointer becomes null when the dialog is deleted, so the wait can watch a window that
    // may disappear.
    juce::Component::SafePointer<juce::AlertWindow> watched (&dialog);
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return watched == nullptr; })) << "the dialog stayed open";
}

/** Clicks the dialog's button with this text, as the user would. */
void press (juce::AlertWindow& dialog, const juce::String& text)
{
    // Only the first button with this exact text is clicked.
    for (auto* child : dialog.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
        {
            button->triggerClick();
            waitUntilClosed (dialog);
            return;
        }

    // No such button: the test fails here instead of waiting for a dialog that will never close.
    ADD_FAILURE() << "no button \"" << text << "\"";
}

void pressEscape (juce::AlertWindow& dialog)
{
    // keyPressed is called through Component, where it is public. The call still reaches the
    // dialog's own handling, so Escape acts as the user's key would.
    static_cast<juce::Component&> (dialog).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    waitUntilClosed (dialog);
}

/** Every file below the folder, to see what a step wrote. */
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;
    // Files only, so a new empty folder does not count as something written.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        paths.add (entry.getFile().getFullPathName());
    // Sorted case-sensitively, so the same set of files compares equal whatever order the iterator
    // gives.
    paths.sort (false);
    return paths;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// Counts the change broadcasts from the bar, which is what a browser listening to it would hear.
struct BarChangeCounter final : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

class PresetDialogs : public test::PresetUiRig
{
protected:
    void SetUp() override
    {
        // Skipped in SetUp, the bar is never made, which is why TearDown checks it for null.
        if (! test::displayForDialogs())
            GTEST_SKIP() << "needs an X display; ctest runs it under Xvfb as \"preset-dialogs\"";

        // The bar is built on the fixture's service and listened to from the start, so every
        // broadcast in a test is counted.
        bar = std::make_unique<Gui::PresetEditor> (presets());
        bar->setBounds (0, 0, 365, 45);
        bar->addChangeListener (&changes);
    }

    void TearDown() override
    {
        if (bar != nullptr)
            bar->removeChangeListener (&changes);
        // The bar goes first, and pumping lets any dialog tied to it close before the check for
        // leftovers.
        bar.reset();
        test::pumpMessagesBriefly();

        // Whatever a failed test left open must not answer the next test's questions.
        while (auto* left = frontDialog())
        {
            ADD_FAILURE() << "a dialog outlived the bar: " << left->getName();
            // Deleting the dialog takes it off the modal stack, so the loop moves on to the next
            // one and then ends.
            delete left;
        }
    }

    /** Opens the save dialog and types the name; returns the dialog. */
    juce::AlertWindow& openSaveDialogWith (const juce::String& name)
    {
        bar->askToSavePreset();
        auto* dialog = frontDialog();
        if (dialog == nullptr)
            throw std::runtime_error ("the save dialog did not open");

        EXPECT_EQ (dialog->getName(), juce::String ("Preset Name"));
        EXPECT_EQ (buttonTexts (*dialog), juce::StringArray ("Save", "Cancel"));
        // The field is named "PresetName"; setting its text stands in for what the user typed.
        dialog->getTextEditor ("PresetName")->setText (name);
        return *dialog;
    }

    void saveAs (const juce::String& name) { press (openSaveDialogWith (name), "Save"); }

    /** The dialog that opened, checked against its title. */
    static juce::AlertWindow& expectDialog (const juce::String& title)
    {
        auto* dialog = frontDialog();
        if (dialog == nullptr)
            throw std::runtime_error (("no dialog \"" + title + "\"").toStdString());

        EXPECT_EQ (dialog->getName(), title);
        return *dialog;
    }

    std::unique_ptr<Gui::PresetEditor> bar;
    BarChangeCounter changes;
};
} // namespace

// userPresetFileFor gives the path the save must land on, so the dialog and the rule that turns
// names into files cannot disagree.
TEST_F (PresetDialogs, SavingANewNameWritesTheFileTheServiceNames)
{
    editAndWaitForMark (6.0f);

    saveAs ("Fresh Pad");

    const auto file = Service::userPresetFileFor ("Fresh Pad");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (presets().currentPreset.file, file);
    EXPECT_FALSE (presets().isModified());
    EXPECT_EQ (bar->getShownText(), juce::String ("Fresh Pad"));
    // The new preset is the only one, so its place is 0.
    EXPECT_EQ (bar->getCurrentPresetIndex(), 0);
    EXPECT_TRUE (test::pumpMessagesUntil ([this] { return changes.changes == 1; })) << "the browser hears of it";
    EXPECT_EQ (frontDialog(), nullptr) << "no question for a new name";
}

TEST_F (PresetDialogs, TheSaveDialogSelectsTheNameSoTypingReplacesIt)
{
    makePreset ("Old Name", 1.0f);

    bar->askToSavePreset();
    auto& dialog = expectDialog ("Preset Name");
    auto* field = dialog.getTextEditor ("PresetName");
    ASSERT_NE (field, nullptr);
    test::pumpMessagesBriefly(); // the window comes up and takes the keyboard

    EXPECT_EQ (field->getText(), "Old Name");
    EXPECT_EQ (field->getHighlightedText(), "Old Name");

    // Where the host keeps the keyboard, the user first clicks into the field.
    auto* window = dialog.getPeer();
    ASSERT_NE (window, nullptr);
    const auto at = dialog.getLocalPoint (field, field->getLocalBounds().getCentre()).toFloat();
    // A press followed by a release at the field's centre, in the dialog's coordinates, as a real
    // click sends them.
    for (const int buttons : { (int) juce::ModifierKeys::leftButtonModifier, 0 })
        window->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys (buttons), 1.0f,
                                  0.0f, juce::Time::currentTimeMillis());
    // A click into the field keeps the whole name selected rather than dropping the selection to
    // place the caret.
    EXPECT_EQ (field->getHighlightedText(), "Old Name");

    field->insertTextAtCaret ("Test A"); // what typing does
    EXPECT_EQ (field->getText(), "Test A");
    press (dialog, "Cancel");
}

TEST_F (PresetDialogs, TheLocationListShowsTheUserCategoriesAndKeepsTheChoice)
{
    // "arp" and "ARP" are two folders on a case-sensitive file system, and the list must show
    // neither of them.
    for (const auto* category : { "Category 02", "arp", "ARP", "Category 01", "b cat" })
        ASSERT_TRUE (home.userBank().getChildFile (category).createDirectory().wasOk());

    auto locationOf = [] (juce::AlertWindow& dialog) { return dialog.getComboBoxComponent ("Location"); };

    auto& first = openSaveDialogWith ("Any");
    auto* location = locationOf (first);
    ASSERT_NE (location, nullptr);
    juce::StringArray items;
    for (int i = 0; i < location->getNumItems(); ++i)
        items.add (location->getItemText (i));
    // The list is sorted ignoring case: "b cat" comes before "Category 01".
    EXPECT_EQ (items, juce::StringArray ("b cat", "Category 01", "Category 02")) << "no Arp in any case";
    EXPECT_EQ (location->getSelectedItemIndex(), 0);

    // Notified synchronously, so the dialog takes note of the choice before it is cancelled.
    location->setSelectedItemIndex (2, juce::sendNotificationSync);
    press (first, "Cancel");
    auto& second = openSaveDialogWith ("Any");
    EXPECT_EQ (locationOf (second)->getSelectedItemIndex(), 2) << "the choice is kept for the next dialog";
    press (second, "Cancel");

    // With Category 02 gone only two entries remain, so the kept index 2 points past the end.
    ASSERT_TRUE (home.userBank().getChildFile ("Category 02").deleteRecursively());
    auto& third = openSaveDialogWith ("Any");
    EXPECT_EQ (locationOf (third)->getSelectedItemIndex(), -1) << "a kept choice beyond the list selects nothing";
    press (third, "Cancel");
}

TEST_F (PresetDialogs, AnExistingNameIsReplacedOnlyAfterTheQuestion)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::AlertWindow&)> answer;
        bool replaces;
    };

    const Case cases[] {
        { "Cancel", [] (juce::AlertWindow& d) { press (d, "Cancel"); }, false },
        { "Escape", [] (juce::AlertWindow& d) { pressEscape (d); }, false },
        { "Replace", [] (juce::AlertWindow& d) { press (d, "Replace"); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = makePreset ("Keys", 1.0f);
        // Loading Keys makes it current, so a save under the same name targets this very file.
        bar->loadChosenPreset (file.getFullPathName());
        const auto before = bytesOf (file);
        editAndWaitForMark (7.0f);
        ASSERT_TRUE (test::pumpMessagesUntil ([this] { return bar->getShownText() == "Keys*"; }));
        const auto stateBefore = stateText();

        saveAs ("Keys");
        auto& question = expectDialog ("Preset Already Exists");
        EXPECT_EQ (buttonTexts (question), juce::StringArray ("Replace", "Cancel"));
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_EQ (bytesOf (file), before) << "nothing is written while it asks";

        c.answer (question);
        test::pumpMessagesBriefly();

        if (c.replaces)
        {
            EXPECT_NE (bytesOf (file), before);
            ASSERT_TRUE (presets().loadPreset (file.getFullPathName()));
            // Loading the file back gives gain 7, which shows that Replace wrote the edited state
            // and not the old one.
            EXPECT_FLOAT_EQ (inputGain(), 7.0f);
            EXPECT_EQ (bar->getShownText(), juce::String ("Keys"));
        }
        else
        {
            EXPECT_EQ (bytesOf (file), before);
            EXPECT_EQ (stateText(), stateBefore);
            EXPECT_EQ (bar->getShownText(), juce::String ("Keys*"));
        }
        EXPECT_EQ (frontDialog(), nullptr);
    }
}

TEST_F (PresetDialogs, CancellingTheSaveDialogChangesNothing)
{
    makePreset ("Lead", 1.0f);
    makePreset ("Bass", 2.0f);
    editAndWaitForMark (3.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([this] { return bar->getShownText() == "Bass*"; }));
    const auto before = stateText();
    // A snapshot of every file, so a cancel that wrote anything at all would show.
    const auto files = filesBelow (home.documents());

    press (openSaveDialogWith ("Other"), "Cancel");
    pressEscape (openSaveDialogWith ("Other"));
    test::pumpMessagesBriefly();

    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (filesBelow (home.documents()), files);
    EXPECT_EQ (bar->getShownText(), juce::String ("Bass*")) << "no dropped mark, no other preset's name";
    EXPECT_EQ (changes.changes, 0);
}

TEST_F (PresetDialogs, TypedNamesNeverWriteOutsideTheUserBank)
{
    struct Case
    {
        const char* typed;
        bool writes;
    };

    // "~" and "~x" are written as plain names in the bank, with no home directory expansion. Empty
    // and blank names are refused with a message.
    for (const auto& c : { Case { "../../x", true }, Case { "~", true }, Case { "/x/y", true }, Case { "~x", true }, Case { "a/b", true },
                           Case { "", false }, Case { "   ", false } })
    {
        SCOPED_TRACE (juce::String ("\"") + c.typed + "\"");
        // Taken one level above documents, to catch a write that escapes it.
        const auto before = filesBelow (home.documents().getParentDirectory());
        const auto stateBefore = stateText();

        saveAs (c.typed);

        if (! c.writes)
        {
            auto& message = expectDialog ("Preset Not Saved");
            EXPECT_EQ (buttonTexts (message), juce::StringArray ("OK"));
            press (message, "OK");
            EXPECT_EQ (filesBelow (home.documents().getParentDirectory()), before) << "nothing at all";
            EXPECT_EQ (stateText(), stateBefore);
            continue;
        }

        EXPECT_EQ (frontDialog(), nullptr);
        const auto after = filesBelow (home.documents().getParentDirectory());
        for (const auto& path : after)
        {
            if (! before.contains (path))
            {
                EXPECT_TRUE (juce::File (path).isAChildOf (home.userBank())) << path;
            }
        }

        // Exactly one new file for each name that is saved.
        EXPECT_EQ (after.size(), before.size() + 1);
    }

    // The "/x/y" row must not have created anything at the file system root.
    EXPECT_FALSE (juce::File ("/x").exists());
}

TEST_F (PresetDialogs, AFailedSaveSaysWhyAndChangesNothing)
{
    makePreset ("Kept", 1.0f);
    editAndWaitForMark (2.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([this] { return bar->getShownText() == "Kept*"; }));
    // A folder where the file should go: the write cannot replace it.
    test::ScopedPresetHome::write (Service::userPresetFileFor ("Blocked").getChildFile ("inside.txt"), "x");
    const auto before = stateText();

    saveAs ("Blocked");

    auto& message = expectDialog ("Preset Not Saved");
    // The message names the preset that could not be saved.
    EXPECT_TRUE (message.getDescription().contains ("Blocked")) << message.getDescription();
    press (message, "OK");

    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (presets().currentPreset.name, juce::String ("Kept"));
    EXPECT_EQ (bar->getShownText(), juce::String ("Kept*"));
    EXPECT_EQ (changes.changes, 0);
}

TEST_F (PresetDialogs, DeleteAsksFirst)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::AlertWindow&)> answer;
        bool deletes;
    };

    const Case cases[] {
        { "Cancel", [] (juce::AlertWindow& d) { press (d, "Cancel"); }, false },
        { "Escape", [] (juce::AlertWindow& d) { pressEscape (d); }, false },
        { "Delete", [] (juce::AlertWindow& d) { press (d, "Delete"); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makePreset ("Other", 1.0f);
        // The preset is made again for each row, so the Delete row's removal does not leave the
        // later checks without a file.
        const auto file = makePreset ("Doomed", 2.0f);
        ASSERT_TRUE (test::pumpMessagesUntil ([this] { return bar->getShownText() == "Doomed"; }));
        // The counter is reset so that only broadcasts caused by this row's answer are counted.
        changes.changes = 0;

        bar->askToDeletePreset();
        auto& question = expectDialog ("Delete Preset");
        EXPECT_EQ (buttonTexts (question), juce::StringArray ("Delete", "Cancel"));
        EXPECT_TRUE (question.getDescription().contains ("Doomed"));
        EXPECT_TRUE (file.existsAsFile()) << "nothing is deleted while it asks";

        c.answer (question);
        test::pumpMessagesBriefly();

        EXPECT_EQ (file.existsAsFile(), ! c.deletes);
        EXPECT_TRUE (Service::userPresetFileFor ("Other").existsAsFile());
        // After a delete, the bar shows an empty name.
        EXPECT_EQ (bar->getShownText(), juce::String (c.deletes ? "" : "Doomed"));
        EXPECT_EQ (changes.changes, c.deletes ? 1 : 0);
        EXPECT_EQ (frontDialog(), nullptr);
    }
}

TEST_F (PresetDialogs, DeleteTouchesOnlyThePresetWhoseNameIsShown)
{
    const auto first = makePreset ("First", 1.0f);
    const auto second = makePreset ("Second", 2.0f);

    struct Case
    {
        const char* restoredName;
        bool asks; // a preset file bears the name
    };

    for (const auto& c : { Case { "Second", true }, Case { "Third", false } })
    {
        SCOPED_TRACE (c.restoredName);
        // Loading First in each row makes sure a real file is current before the restore renames
        // what is shown.
        ASSERT_TRUE (bar->loadChosenPreset (first.getFullPathName()));

        // A host restore that names another preset.
        VentriskAudioProcessor source;
        // The restored name is Second, for which a file exists, or Third, for which none does.
        source.apvts.state.setProperty (Config::Preset::currentName.key, c.restoredName, nullptr);
        juce::MemoryBlock blob;
        source.getStateInformation (blob);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return bar->getShownText() == c.restoredName; }));

        bar->askToDeletePreset();
        if (c.asks)
        {
            auto& question = expectDialog ("Delete Preset");
            // The question names Second, the preset that is shown, and not First, which was
            // loaded.
            EXPECT_TRUE (question.getDescription().contains ("\"Second\"")) << question.getDescription();
            press (question, "Cancel");
        }
        else
        {
            press (expectDialog ("Preset Not Deleted"), "OK");
        }

        EXPECT_TRUE (first.existsAsFile()) << "the earlier preset's file";
        EXPECT_TRUE (second.existsAsFile());
        EXPECT_EQ (bar->getShownText(), juce::String (c.restoredName));
    }
}

TEST_F (PresetDialogs, AfterAReopenDeleteRemovesThePresetTheBarShows)
{
    test::forEachReopen ([] (const test::Reopen& reopen) {
        // A running instance has its editor open while the host restores.
        std::unique_ptr<Gui::PresetEditor> reopenedBar;
        // For a running instance the bar exists before the restore, so it must pick up the
        // restored name while open. Otherwise the bar is built afterwards.
        if (reopen.intoRunningInstance)
            reopenedBar = std::make_unique<Gui::PresetEditor> (*reopen.instance.presetManager);
        reopen.restore();
        if (reopenedBar == nullptr)
            reopenedBar = std::make_unique<Gui::PresetEditor> (*reopen.instance.presetManager);
        reopenedBar->setBounds (0, 0, 365, 45);
        test::pumpMessagesBriefly();
        const juce::String shown (reopen.reopenCase.shown);
        ASSERT_EQ (reopenedBar->getShownText(), shown);

        // Every other library file that exists now must still exist after the delete.
        juce::Array<juce::File> othersPresent;
        for (const auto& file : reopen.library.all())
            if (file.existsAsFile() && file != reopen.presetFile)
                othersPresent.add (file);

        reopenedBar->askToDeletePreset();

        // An empty presetFile means nothing on disk matches what is shown, so the bar refuses with
        // a message.
        if (reopen.presetFile == juce::File())
        {
            auto& message = expectDialog ("Preset Not Deleted");
            EXPECT_TRUE (message.getDescription().contains ("There is no saved preset file to delete.")) << message.getDescription();
            press (message, "OK");
            EXPECT_EQ (reopenedBar->getShownText(), shown);
        }
        else
        {
            auto& question = expectDialog ("Delete Preset");
            // The mark is dropped from the name before the question is checked for it.
            const auto name = shown.upToFirstOccurrenceOf ("*", false, false);
            EXPECT_TRUE (question.getDescription().contains ("\"" + name + "\"")) << question.getDescription();
            EXPECT_TRUE (reopen.presetFile.existsAsFile()) << "nothing is deleted while it asks";
            press (question, "Delete");
            EXPECT_FALSE (reopen.presetFile.existsAsFile()) << reopen.presetFile.getFullPathName();
            EXPECT_EQ (reopenedBar->getShownText(), juce::String());
        }

        for (const auto& file : othersPresent)
            EXPECT_TRUE (file.existsAsFile()) << "only the preset shown: " << file.getFullPathName();
        EXPECT_EQ (frontDialog(), nullptr);
    });
}

TEST_F (PresetDialogs, AFailedDeleteSaysSoAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (const juce::File& asked, const juce::File& other)> whileAsking;
    };

    const Case cases[] {
        { "the file vanished", [] (const juce::File& asked, const juce::File&) { asked.deleteFile(); } },
        { "another preset was loaded",
          [this] (const juce::File&, const juce::File& other) { ASSERT_TRUE (presets().loadPreset (other.getFullPathName())); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto other = makePreset ("Other", 1.0f);
        const auto asked = makePreset ("Asked", 2.0f);
        bar->askToDeletePreset();
        auto& question = expectDialog ("Delete Preset");

        // Runs after the question has opened, so the file it asks about is already gone or no
        // longer current when Delete is pressed.
        c.whileAsking (asked, other);
        // Taken after whileAsking, so the state loaded there counts as the state that must be
        // kept.
        const auto before = stateText();
        press (question, "Delete");

        auto& message = expectDialog ("Preset Not Deleted");
        // The message names the file that could not be deleted, by its full path.
        EXPECT_TRUE (message.getDescription().contains (asked.getFullPathName())) << message.getDescription();
        press (message, "OK");

        EXPECT_EQ (stateText(), before);
        EXPECT_TRUE (other.existsAsFile());
        EXPECT_EQ (changes.changes, 0);
    }
}

TEST_F (PresetDialogs, ClosingTheBarWithADialogOpenWritesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (Gui::PresetEditor&)> open;
    };

    const Case cases[] {
        { "save dialog", [] (Gui::PresetEditor& b) { b.askToSavePreset(); } },
        { "replace question",
          [] (Gui::PresetEditor& b) {
              b.askToSavePreset();
              frontDialog()->getTextEditor ("PresetName")->setText ("Standing");
              press (*frontDialog(), "Save");
          } },
        { "delete question", [] (Gui::PresetEditor& b) { b.askToDeletePreset(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makePreset ("Standing", 1.0f);
        // The fixture's bar is replaced in each row, so the bar that is closed is one this row
        // made, and no change listener is attached to it.
        bar = std::make_unique<Gui::PresetEditor> (presets());
        editAndWaitForMark (5.0f);
        const auto files = filesBelow (home.documents());
        const auto bytes = bytesOf (Service::userPresetFileFor ("Standing"));
        const auto before = stateText();

        c.open (*bar);
        // A SafePointer, so the check below can see that closing the bar deleted the dialog.
        juce::Component::SafePointer<juce::AlertWindow> dialog (frontDialog());
        ASSERT_NE (dialog, nullptr);

        bar.reset();
        test::pumpMessagesBriefly();

        EXPECT_EQ (dialog, nullptr) << "the dialog closed with the bar";
        EXPECT_EQ (frontDialog(), nullptr);
        EXPECT_EQ (filesBelow (home.documents()), files);
        EXPECT_EQ (bytesOf (Service::userPresetFileFor ("Standing")), bytes);
        EXPECT_EQ (stateText(), before);
    }
}
