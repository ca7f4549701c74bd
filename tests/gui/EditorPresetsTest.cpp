// The preset bar and the preset browser inside the editor. The tests with
// dialogs need an X display (see presets/PresetDialogsTest.cpp).

#include "gui/EditorSettings.h"
#include "gui/PluginEditor.h"
#include "presets/ContentFolder.h"
#include "presets/DialogDisplay.h"
#include "presets/PresetFile.h"
#include "presets/PresetUiRig.h"
#include "presets/UserPresets.h"

namespace
{
using Column = PresetsWindow::Column;

using test::frontDialog;
using test::pressOn;

class EditorPresets : public test::PresetUiRig
{
protected:
    std::unique_ptr<VentriskEditor> open (VentriskAudioProcessor& p)
    {
        auto editor = std::make_unique<VentriskEditor> (p, std::make_unique<EditorSettings> (settingsFile));
        editor->setVisible (true);
        return editor;
    }

    /** Presses the bar's name and waits for the browser to follow. */
    static void toggleBrowser (VentriskEditor& editor)
    {
        const auto wasVisible = editor.getPresetBrowser().isVisible();
        pressOn (editor.getPresetBar().boxArea);
        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return editor.getPresetBrowser().isVisible() != wasVisible; }));
    }

    juce::File settingsFile = home.documents().getSiblingFile ("editor").getChildFile ("Ferrawn.settings");
};
} // namespace

TEST_F (EditorPresets, TheNameOpensTheBrowserWhereAChoiceLoads)
{
    const auto pad = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    const auto lead = placePreset ("Factory/Pads/Zing/Zing.preset", 2.0f);
    auto editor = open (processor);
    auto& browser = editor->getPresetBrowser();
    EXPECT_FALSE (browser.isVisible());

    toggleBrowser (*editor);
    ASSERT_EQ (browser.getColumn (Column::banks).getNumRows(), 1);
    pressOn (*browser.getColumn (Column::banks).getRow (0));
    pressOn (*browser.getColumn (Column::categories).getRow (0));

    pressOn (*browser.getColumn (Column::presets).getRow (0));
    EXPECT_EQ (presets().currentPreset.file, pad);
    EXPECT_FLOAT_EQ (inputGain(), 1.0f);
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Warm"));
    EXPECT_TRUE (browser.isVisible()) << "a single click leaves it open";

    pressOn (*browser.getColumn (Column::presets).getRow (1), { 5.0f, 5.0f }, 2);
    EXPECT_EQ (presets().currentPreset.file, lead);
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Zing"));
    EXPECT_FALSE (browser.isVisible()) << "a double click closes it";

    toggleBrowser (*editor);
    EXPECT_EQ (browser.getColumn (Column::presets).getSelectedIndex(), 1) << "reopened on the current preset";
    toggleBrowser (*editor);
}

TEST_F (EditorPresets, OpeningTheBrowserLeavesAnEditedPresetAndItsMarkAlone)
{
    // The current preset lies in the first bank and category, so opening the
    // browser walks right onto its row, as the keys would.
    const auto warm = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    placePreset ("Factory/Pads/Zing/Zing.preset", 2.0f);
    ASSERT_TRUE (presets().loadPreset (warm.getFullPathName()));

    auto editor = open (processor);
    editAndWaitForMark (9.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return editor->getPresetBar().getShownText() == "Warm*"; }));
    const auto before = stateText();

    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE ("opening " + juce::String (opening + 1));
        toggleBrowser (*editor);
        test::pumpMessagesBriefly();

        auto& browser = editor->getPresetBrowser();
        ASSERT_EQ (browser.getColumn (Column::presets).getSelectedIndex(), 0) << "opened on the current preset";
        EXPECT_EQ (stateText(), before);
        EXPECT_FLOAT_EQ (inputGain(), 9.0f) << "the edit is kept";
        EXPECT_TRUE (presets().isModified());
        EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Warm*"));

        toggleBrowser (*editor);
    }
}

TEST_F (EditorPresets, ADoubleClickOnAPresetThatWillNotLoadKeepsTheBrowserOpen)
{
    const auto warm = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    const auto broken = placePreset ("Factory/Pads/Zing/Zing.preset", 2.0f);
    ASSERT_TRUE (presets().loadPreset (warm.getFullPathName()));
    ASSERT_TRUE (broken.replaceWithText ("not a preset"));
    auto editor = open (processor);
    auto& browser = editor->getPresetBrowser();
    toggleBrowser (*editor);
    const auto before = stateText();

    pressOn (*browser.getColumn (Column::presets).getRow (1), { 5.0f, 5.0f }, 2);

    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (stateText(), before);
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Warm"));
}

TEST_F (EditorPresets, TheBarsChangeMessageRefillsOnlyAnOpenBrowser)
{
    placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    auto editor = open (processor);
    auto& browser = editor->getPresetBrowser();
    toggleBrowser (*editor);
    ASSERT_EQ (browser.getColumn (Column::banks).getNumRows(), 1);

    placePreset ("User/Category 01/New/New.preset", 3.0f);
    editor->getPresetBar().sendChangeMessage();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return browser.getColumn (Column::banks).getNumRows() == 2; }));
    EXPECT_TRUE (browser.isVisible());

    toggleBrowser (*editor);
    editor->getPresetBar().sendChangeMessage();
    test::pumpMessagesBriefly();
    EXPECT_FALSE (browser.isVisible()) << "a closed browser stays closed";
}

TEST_F (EditorPresets, TwoInstancesLoadOnlyTheirOwnPresets)
{
    const auto warm = placePreset ("Factory/Pads/Warm/Warm.preset", 1.0f);
    const auto cold = placePreset ("Factory/Pads/Cold/Cold.preset", 2.0f);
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
    pressOn (*browser.getColumn (Column::banks).getRow (0));
    EXPECT_EQ (browser.getColumn (Column::presets).getSelectedIndex(), 1);
    pressOn (*browser.getColumn (Column::presets).getRow (0));

    EXPECT_EQ (presets().currentPreset.file, cold);
    EXPECT_EQ (second.presetManager->currentPreset.file, cold);
    EXPECT_FLOAT_EQ (test::parameterValue (second, Config::Gain::inputGain.id), 2.0f);

    pressOn (*secondEditor->getPresetBrowser().getColumn (Column::presets).getRow (1));
    EXPECT_EQ (second.presetManager->currentPreset.file, warm);
    EXPECT_EQ (presets().currentPreset.file, cold) << "the first instance keeps its own";
    EXPECT_EQ (editor->getPresetBar().getShownText(), juce::String ("Cold"));
}

TEST_F (EditorPresets, ClosingTheEditorWithADialogOpenWritesNothing)
{
    if (! test::displayForDialogs())
        GTEST_SKIP() << "needs an X display; ctest runs it under Xvfb as \"preset-dialogs\"";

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
        const auto kept = makePreset ("Kept", 1.0f);
        editAndWaitForMark (2.0f);
        const auto before = stateText();
        juce::MemoryBlock bytes;
        ASSERT_TRUE (kept.loadFileAsData (bytes));

        auto editor = open (processor);
        c.open (editor->getPresetBar());
        juce::Component::SafePointer<juce::AlertWindow> dialog (frontDialog());
        ASSERT_NE (dialog, nullptr);

        editor.reset();
        test::pumpMessagesBriefly();

        EXPECT_EQ (dialog, nullptr) << "the dialog closed with the editor";
        EXPECT_EQ (frontDialog(), nullptr);
        juce::MemoryBlock after;
        EXPECT_TRUE (kept.loadFileAsData (after));
        EXPECT_EQ (after, bytes);
        EXPECT_EQ (stateText(), before);
        EXPECT_EQ (Service::getUserPresets().size(), 1);
    }
}
