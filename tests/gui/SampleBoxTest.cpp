// The sampler rack's sample box: its menu of the sample folder and its stepping.

#include "ControlRig.h"
#include "presets/DialogDisplay.h"
#include "presets/SampleFiles.h"

#include "gui/BaseLookAndFeel.h"
#include "gui/SampleBox.h"

#include <gtest/gtest.h>

namespace
{
// A fixture with a scoped sample folder and a box shown in no window. Each test fills the box from
// that folder itself.
class SampleBoxTest : public ::testing::Test
{
protected:
    // The files hold text, not audio, because the box lists them by name only. fill runs after the
    // writes, so the items match the folder.
    void addSamples (std::initializer_list<const char*> paths)
    {
        for (auto* path : paths)
            test::writeText (samples.folder.getChildFile (path), "listed by name only");
        box.fill (samples.folder);
    }

    // Moves the selection as the step buttons would, without notifying, and returns the name then
    // shown.
    juce::String stepped (int step)
    {
        box.setSelectedId (box.idAfterSelection (step), juce::dontSendNotification);
        return box.getText();
    }

    test::ScopedFolder samples;
    Gui::SampleBox box;
};

TEST_F (SampleBoxTest, NextAndPreviousWrapAtBothEnds)
{
    addSamples ({ "a.wav", "b.wav", "c.wav" });

    box.showName ("b");
    // From b, next goes to c and then wraps to a; previous wraps from a back to c.
    EXPECT_EQ (stepped (1), "c");
    EXPECT_EQ (stepped (1), "a");
    EXPECT_EQ (stepped (-1), "c");

    box.showName ({});
    EXPECT_EQ (stepped (-1), "c"); // nothing selected: previous is the last
    box.showName ({});
    EXPECT_EQ (stepped (1), "a"); // and next the first
}

TEST_F (SampleBoxTest, StepsThroughSubFoldersInMenuOrder)
{
    addSamples ({ "Kit/x.wav", "Kit/y.wav", "top.aiff" });

    // Items in subfolders come first in menu order (x, y, top), so next from y is top, and next
    // from top wraps to x.
    box.showName ("y");
    EXPECT_EQ (stepped (1), "top");
    EXPECT_EQ (stepped (1), "x");
    EXPECT_EQ (stepped (-1), "top");
}

TEST_F (SampleBoxTest, AnEmptyFolderHasNothingToStepTo)
{
    box.fill (samples.folder);
    box.showName ("gone");

    // Zero means no item, in either direction.
    EXPECT_EQ (box.idAfterSelection (1), 0);
    EXPECT_EQ (box.idAfterSelection (-1), 0);
}

TEST_F (SampleBoxTest, AStoredNameThatNamesNoItemSelectsNothingButStaysShown)
{
    addSamples ({ "a.wav", "b.wav" });
    int changes = 0;
    box.onChange = [&] { ++changes; };

    box.showName ("missing");
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getText(), "missing");
    EXPECT_EQ (box.getSelectedFile(), juce::File());

    box.showName ("b");
    EXPECT_EQ (box.getSelectedFile(), samples.folder.getChildFile ("b.wav"));
    // Showing a name, found or not, never fires onChange.
    EXPECT_EQ (changes, 0);
}

TEST_F (SampleBoxTest, EachItemKeepsItsOwnFileWhenNamesRepeat)
{
    addSamples ({ "One/kick.wav", "Two/kick.wav" });

    // Items are numbered from 1 in menu order, so 2 is Two's kick.
    box.setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (box.getText(), "kick");
    EXPECT_EQ (box.getSelectedFile(), samples.folder.getChildFile ("Two/kick.wav"));

    box.setSelectedId (1, juce::dontSendNotification);
    EXPECT_EQ (box.getSelectedFile(), samples.folder.getChildFile ("One/kick.wav"));
}

TEST_F (SampleBoxTest, RefillingKeepsTheNameShown)
{
    addSamples ({ "a.wav" });
    box.showName ("a");
    // The added file changes the item list between the two fills.
    test::writeText (samples.folder.getChildFile ("0 first.wav"), "new");

    box.fill (samples.folder);
    EXPECT_EQ (box.getText(), "a");
    // After the refill, the shown name still resolves to the same file.
    EXPECT_EQ (box.getSelectedFile(), samples.folder.getChildFile ("a.wav"));
}

TEST_F (SampleBoxTest, RefillingKeepsTheSampleShownWhenNamesRepeat)
{
    addSamples ({ "One/kick.wav", "Two/kick.wav" });
    // showSample names the exact file, so the refill keeps Two's kick rather than the first item
    // called kick.
    box.showSample (samples.folder.getChildFile ("Two/kick.wav"), "kick");
    test::writeText (samples.folder.getChildFile ("Nought/kick.wav"), "new");

    box.fill (samples.folder);
    EXPECT_EQ (box.getSelectedFile(), samples.folder.getChildFile ("Two/kick.wav"));
}

// The menu is a real window: without an X display this skips, and ctest runs
// it again under Xvfb (the test "preset-dialogs").
using SampleBoxMenu = SampleBoxTest;

TEST_F (SampleBoxMenu, OpeningTheMenuListsTheFolderAsItIsThen)
{
    if (! test::displayForDialogs())
        GTEST_SKIP() << "needs an X display; ctest runs it under Xvfb as \"preset-dialogs\"";

    addSamples ({ "a.wav" });
    box.showName ("a");
    test::writeText (samples.folder.getChildFile ("Kit/b.wav"), "added while the editor is open");

    box.showPopup();
    // Closes the menu at once; only the refill done by opening it is checked.
    juce::PopupMenu::dismissAllActiveMenus();

    // Two items: opening the menu refilled it, which picked up Kit/b.
    EXPECT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getSelectedFile(), samples.folder.getChildFile ("a.wav"));
}

TEST_F (SampleBoxTest, AnEmptyFolderIsShownAndItsMenuSaysWhereSamplesGo)
{
    // Declared after the fixture's box, so it is destroyed first; the box must drop it before
    // then.
    Gui::BaseLookAndFeel look; // draws no box: only text shows
    box.setLookAndFeel (&look);
    box.setBounds (0, 0, 110, 25);

    struct Case { const char* why; std::initializer_list<const char*> files; juce::String nothingShown; };
    const Case cases[] { { "empty folder", {}, "No samples" }, { "samples, none loaded", { "a.wav" }, "No Audio loaded" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The second case adds a.wav to the folder the first case left empty.
        addSamples (c.files);
        box.showName ({});

        EXPECT_EQ (box.getTextWhenNothingSelected(), c.nothingShown);
        EXPECT_FALSE (test::isBlank (test::snapshotOf (box)));
        // With no choices, the menu text names the folder's full path.
        EXPECT_TRUE (box.getTextWhenNoChoicesAvailable().contains (samples.folder.getFullPathName()));
    }

    // Detaches the look before it is destroyed at the end of the test.
    box.setLookAndFeel (nullptr);
}
} // namespace
