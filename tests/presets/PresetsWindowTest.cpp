/*
 * Tests the preset browser window against a presets folder laid out on disk, with three columns of
 * banks, categories and presets that the user walks with presses and arrow keys. Each test opens a
 * window on the fixture's preset service. The window reports a choice only through its
 * onPresetChosen callback, which the fixture records as file names so that whole sequences can be
 * compared. The browser must never load or change anything by itself, and the tests check this
 * with a parameter change counter and a state snapshot. The last test opens a window after each
 * reopen case and checks that it highlights the preset the bar shows.
 */
#include "presets/PresetUiRig.h"
#include "presets/ReopenCases.h"

#include "presets/ContentFolder.h"
#include "presets/PresetEditor.h"
#include "presets/PresetFile.h"
#include "presets/PresetsWindow.h"
#include "presets/UserPresets.h"

namespace
{
using Column = PresetsWindow::Column;

using test::pressOn;

// Presses the row at this index. A missing row fails the assertion and returns from this helper
// only, so the calling test goes on. A click count of 2 sends the press as the second press of a
// double click.
void pressRow (PresetsWindow& window, Column column, int index, int numberOfClicks = 1)
{
    auto* row = window.getColumn (column).getRow (index);
    ASSERT_NE (row, nullptr);
    pressOn (*row, { 10.0f, 10.0f }, numberOfClicks);
}

// Reads the text of every row of one column in the order shown, so a column's whole listing can be
// compared in one check.
juce::StringArray rowTexts (PresetsWindow& window, Column column)
{
    juce::StringArray texts;
    auto& rows = window.getColumn (column);
    for (int i = 0; i < rows.getNumRows(); ++i)
        texts.add (rows.getRow (i)->text);
    return texts;
}

// Deep, Round, Soft and Mine are each written with an input gain of their own (1, 2, 3 and 5), so
// reading the gain after a load tells which of them came in.
class PresetBrowser : public test::PresetUiRig
{
protected:
    void SetUp() override
    {
        deep = placePreset ("Factory/Bass/Deep/Deep.preset", 1.0f);
        round = placePreset ("Factory/Bass/Round/Round.preset", 2.0f);
        soft = placePreset ("Factory/Keys/Soft/Soft.preset", 3.0f);
        // These two category folders differ only in case, and the listings below expect neither of
        // them to appear under Factory.
        placePreset ("Factory/arp/Up/Up.preset", 4.0f);
        placePreset ("Factory/ARP/Down/Down.preset", 4.0f);
        mine = placePreset ("User/Category 01/Mine/Mine.preset", 5.0f);
    }

    /** A window as the editor places it, recording what the user chose. */
    std::unique_ptr<PresetsWindow> openWindow (Service::PresetManager& service, juce::StringArray& chosen)
    {
        auto window = std::make_unique<PresetsWindow> (service);
        // This is the size the editor gives the window. The close-box press at (612, 22) in one
        // test depends on this layout.
        window->setBounds (0, 0, 647, 345);
        // Keeps only the file name without its extension, adding " (double)" for a double click. A
        // press on Round.preset is recorded as "Round", and a double click on it as "Round
        // (double)".
        window->onPresetChosen = [&chosen] (juce::String path, bool doubleClick) {
            chosen.add (juce::File (path).getFileNameWithoutExtension() + (doubleClick ? " (double)" : ""));
        };
        // Fills the columns before returning, so a test can read rows at once without showing the
        // window.
        window->populateWindow();
        return window;
    }

    juce::File deep, round, soft, mine;
};
} // namespace

TEST_F (PresetBrowser, OpeningHighlightsTheEditedPresetAndChangesNothing)
{
    ASSERT_TRUE (presets().loadPreset (round.getFullPathName()));
    Gui::PresetEditor bar (presets());
    // The edit marks the preset as modified. The wait lets the bar reach "Round*" before the
    // snapshot, so the snapshot holds the edited state.
    editAndWaitForMark (9.0f);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return bar.getShownText() == "Round*"; }));
    const auto before = stateText();

    // The counter is made after the edit, so it counts only changes caused by opening the window.
    test::ParameterChangeCounter counter (processor);
    juce::StringArray chosen;
    auto window = openWindow (presets(), chosen);
    window->setVisible (true);
    // A second populate after showing checks that filling the columns again also chooses and loads
    // nothing.
    window->populateWindow();
    test::pumpMessagesBriefly();

    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (chosen.isEmpty());
    EXPECT_EQ (stateText(), before);
    EXPECT_TRUE (presets().isModified());
    EXPECT_EQ (bar.getShownText(), juce::String ("Round*"));

    EXPECT_EQ (rowTexts (*window, Column::banks), juce::StringArray ("Factory", "User"));
    // Only Bass and Keys are expected under Factory; the arp and ARP folders placed in SetUp must
    // not appear.
    EXPECT_EQ (rowTexts (*window, Column::categories), juce::StringArray ("Bass", "Keys")) << "no Arp in any case";
    EXPECT_EQ (rowTexts (*window, Column::presets), juce::StringArray ("Deep", "Round"));
    // Round is in Factory, Bass, second row, so the highlights are 0, 0 and 1, and the preset
    // column is active.
    EXPECT_EQ (window->getColumn (Column::banks).getSelectedIndex(), 0);
    EXPECT_EQ (window->getColumn (Column::categories).getSelectedIndex(), 0);
    EXPECT_EQ (window->getColumn (Column::presets).getSelectedIndex(), 1);
    EXPECT_TRUE (window->getColumn (Column::presets).getRow (1)->isSelected());
    EXPECT_EQ (window->getActiveColumn(), Column::presets);
}

TEST_F (PresetBrowser, ArrowKeysWalkTheColumns)
{
    ASSERT_TRUE (presets().loadPreset (round.getFullPathName()));

    const auto up = juce::KeyPress::upKey, down = juce::KeyPress::downKey, left = juce::KeyPress::leftKey,
                   right = juce::KeyPress::rightKey;

    struct Case
    {
        const char* name;
        std::vector<int> keys;
        Column active;
        int bank, category, preset; // highlighted rows, -1 for none
        juce::StringArray chosen;
    };

    // Each case starts from a fresh window opened on Round. Trace of the last case: left, left
    // moves to the banks; down highlights User without opening its categories; the first right
    // opens Category 01; the second right enters its presets and chooses Mine at row 0.
    const Case cases[] {
        { "down on the last preset does nothing", { down }, Column::presets, 0, 0, 1, {} },
        { "up chooses the preset above", { up }, Column::presets, 0, 0, 0, { "Deep" } },
        { "up on the first preset does nothing more", { up, up }, Column::presets, 0, 0, 0, { "Deep" } },
        { "right in the preset column does nothing", { right }, Column::presets, 0, 0, 1, {} },
        { "left, then down moves to the next category", { left, down }, Column::categories, 0, 1, -1, {} },
        { "right enters the presets and chooses the first", { left, down, right }, Column::presets, 0, 1, 0, { "Soft" } },
        { "right onto the highlighted preset keeps it", { left, right }, Column::presets, 0, 0, 1, {} },
        { "left from the categories returns to the banks", { left, left }, Column::banks, 0, -1, -1, {} },
        { "up on the first bank does nothing", { left, left, up }, Column::banks, 0, -1, -1, {} },
        { "down opens the next bank", { left, left, down }, Column::banks, 1, -1, -1, {} },
        { "the walk to another bank's preset", { left, left, down, right, right }, Column::presets, 1, 0, 0, { "Mine" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new counter and a new window for each case, so no case sees the key presses of
        // another.
        test::ParameterChangeCounter counter (processor);
        juce::StringArray chosen;
        auto window = openWindow (presets(), chosen);

        for (const auto key : c.keys)
            EXPECT_TRUE (window->keyPressed (juce::KeyPress (key))) << "an arrow key is used";

        EXPECT_EQ (window->getActiveColumn(), c.active);
        EXPECT_EQ (window->getColumn (Column::banks).getSelectedIndex(), c.bank);
        EXPECT_EQ (window->getColumn (Column::categories).getSelectedIndex(), c.category);
        EXPECT_EQ (window->getColumn (Column::presets).getSelectedIndex(), c.preset);
        EXPECT_EQ (chosen, c.chosen);
        EXPECT_EQ (counter.changes, 0) << "the window itself loads nothing";
    }

    juce::StringArray chosen;
    auto window = openWindow (presets(), chosen);
    // For anything other than an unmodified arrow key, keyPressed returns false so the key can
    // pass on, and the highlight and the choices stay as they were.
    EXPECT_FALSE (window->keyPressed (juce::KeyPress (up, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (window->keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (window->getColumn (Column::presets).getSelectedIndex(), 1);
    EXPECT_TRUE (chosen.isEmpty());
}

TEST_F (PresetBrowser, ArrowKeysChooseOnlyPresetsOfThePresetList)
{
    ASSERT_TRUE (presets().loadPreset (round.getFullPathName()));

    // Written after the preset list was read (by another program, say): the list does not hold it yet.
    Service::getUserPresets();
    const auto unlisted = Service::presetsFolder().getChildFile ("Factory/Bass/Round/Rounder.preset");
    ASSERT_TRUE (Service::writePresetFile (processor.apvts.copyState(), unlisted));

    juce::StringArray chosen;
    auto window = openWindow (presets(), chosen);
    // The columns read the folder itself, so Rounder is shown as a row even though the list lacks
    // it.
    ASSERT_EQ (rowTexts (*window, Column::presets), juce::StringArray ("Deep", "Round", "Rounder"));

    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (window->getColumn (Column::presets).getSelectedIndex(), 2) << "the walk goes on over it";
    EXPECT_TRUE (chosen.isEmpty()) << "the keys do not choose a preset the list lacks";

    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (chosen, juce::StringArray ("Round"));

    // A press chooses Rounder and leaves row 2 highlighted for the key walk below.
    pressRow (*window, Column::presets, 2);
    EXPECT_EQ (chosen, juce::StringArray ("Round", "Rounder")) << "a press chooses any preset file";

    // Once invalidated, the list is read again and now holds Rounder, so up chooses Round and down
    // chooses Rounder.
    Service::invalidateUserPresets();
    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (chosen, juce::StringArray ("Round", "Rounder", "Round", "Rounder")) << "once listed, the keys choose it";
}

TEST_F (PresetBrowser, PressesChooseOnlyPresets)
{
    juce::StringArray chosen;
    auto window = openWindow (presets(), chosen);
    window->setVisible (true);
    // With nothing loaded, the window opens no category, so the preset column stays empty until a
    // category is pressed.
    EXPECT_EQ (window->getColumn (Column::presets).getNumRows(), 0) << "no current preset: no category is opened";

    pressRow (*window, Column::banks, 0);
    // Category 1 under Factory is Keys, which holds only Soft. Pressing banks and categories moves
    // highlights but records no choice.
    pressRow (*window, Column::categories, 1);
    EXPECT_EQ (rowTexts (*window, Column::presets), juce::StringArray ("Soft"));
    EXPECT_TRUE (chosen.isEmpty());

    pressRow (*window, Column::presets, 0);
    pressRow (*window, Column::presets, 0, 2);
    EXPECT_EQ (chosen, juce::StringArray ("Soft", "Soft (double)"));
    EXPECT_EQ (window->getActiveColumn(), Column::presets);

    // The file is deleted while its row is still shown. A press on that row must not report it, so
    // the count stays at the two earlier choices.
    soft.deleteFile();
    pressRow (*window, Column::presets, 0);
    EXPECT_EQ (chosen.size(), 2) << "a vanished file is not chosen";

    EXPECT_TRUE (window->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (window->isVisible());

    window->setVisible (true);
    // A press near the top right of the 647-pixel-wide window, where the close box lies; it hides
    // the window as escape did.
    pressOn (*window, { 612.0f, 22.0f });
    EXPECT_FALSE (window->isVisible()) << "the close box";
}

TEST_F (PresetBrowser, ListsNestedPresetsAndBanksInEitherCase)
{
    // A preset one folder deeper is listed with its category, so Bass shows Deep, Deeper and
    // Round.
    placePreset ("Factory/Bass/Deep/Variants/Deeper.preset", 1.0f);
    // The contents are those of a preset but the extension is .txt, and it must not appear as a
    // row.
    placePreset ("Factory/Bass/Deep/Readme.txt", 1.0f);
    // The upper-case extension is still listed, and the bank alpha sorts before Factory, so bank
    // order ignores case.
    placePreset ("alpha/Pads/Wide/Wide.PRESET", 1.0f);

    ASSERT_TRUE (presets().loadPreset (deep.getFullPathName()));
    juce::StringArray chosen;
    auto window = openWindow (presets(), chosen);

    EXPECT_EQ (rowTexts (*window, Column::banks), juce::StringArray ("alpha", "Factory", "User"));
    EXPECT_EQ (rowTexts (*window, Column::presets), juce::StringArray ("Deep", "Deeper", "Round"));
    EXPECT_EQ (window->getColumn (Column::presets).getSelectedIndex(), 0);

    pressRow (*window, Column::banks, 0);
    EXPECT_EQ (rowTexts (*window, Column::categories), juce::StringArray ("Pads"));
    pressRow (*window, Column::categories, 0);
    EXPECT_EQ (rowTexts (*window, Column::presets), juce::StringArray ("Wide"));
}

TEST_F (PresetBrowser, TwoInstancesNeverChooseEachOthersPresets)
{
    VentriskAudioProcessor other;
    ASSERT_TRUE (presets().loadPreset (deep.getFullPathName()));
    // Soft is in Factory's second category, so the other window opens with category 1 highlighted.
    ASSERT_TRUE (other.presetManager->loadPreset (soft.getFullPathName()));
    const auto otherBefore = other.apvts.copyState().createXml()->toString();

    Gui::PresetEditor bar (presets()), otherBar (*other.presetManager);
    PresetsWindow window (presets()), otherWindow (*other.presetManager);
    // Each window's choice goes to its own bar, which loads it into that bar's instance.
    window.onPresetChosen = [&bar] (juce::String path, bool) { bar.loadChosenPreset (path); };
    otherWindow.onPresetChosen = [&otherBar] (juce::String path, bool) { otherBar.loadChosenPreset (path); };
    for (auto* w : { &window, &otherWindow })
        w->setBounds (0, 0, 647, 345);

    window.populateWindow();
    otherWindow.populateWindow();

    // Re-opening this window's bank re-selects this instance's preset, not the other's.
    pressRow (window, Column::banks, 0);
    EXPECT_EQ (window.getColumn (Column::categories).getSelectedIndex(), 0);
    EXPECT_EQ (window.getColumn (Column::presets).getSelectedIndex(), 0);
    EXPECT_EQ (otherWindow.getColumn (Column::categories).getSelectedIndex(), 1);

    // Row 1 is Round. Its input gain of 2 shows that its state was loaded into this instance,
    // while the checks below show the other instance kept Soft.
    pressRow (window, Column::presets, 1);
    EXPECT_EQ (presets().currentPreset.file, round);
    EXPECT_FLOAT_EQ (inputGain(), 2.0f);
    EXPECT_EQ (bar.getShownText(), juce::String ("Round"));

    EXPECT_EQ (other.presetManager->currentPreset.file, soft);
    EXPECT_EQ (other.apvts.copyState().createXml()->toString(), otherBefore);
    EXPECT_EQ (otherBar.getShownText(), juce::String ("Soft"));
}

TEST_F (PresetBrowser, AfterAReopenOpensOnThePresetTheBarShows)
{
    test::forEachReopen ([this] (const test::Reopen& reopen) {
        // Messages are pumped after the restore so the bar and the service have settled before
        // they are read.
        reopen.restore();
        test::pumpMessagesBriefly();
        auto& reopened = reopen.instance;
        // A temporary bar on the reopened instance must show the case's text, for example "Beta*"
        // after a load and an edit.
        ASSERT_EQ (Gui::PresetEditor (*reopened.presetManager).getShownText(), juce::String (reopen.reopenCase.shown));

        test::ParameterChangeCounter counter (reopened);
        juce::StringArray chosen;
        auto window = openWindow (*reopened.presetManager, chosen);
        auto& presetRows = window->getColumn (Column::presets);

        // An empty File marks a case with no preset to find, as after a delete, a rename or a
        // stored path leading out of the presets folder.
        if (reopen.presetFile == juce::File())
        {
            // Where it opens with no preset to show: the first bank, nothing below it opened.
            EXPECT_EQ (window->getColumn (Column::banks).getSelectedIndex(), 0);
            EXPECT_EQ (window->getColumn (Column::categories).getSelectedIndex(), -1);
            EXPECT_EQ (presetRows.getNumRows(), 0);
        }
        else
        {
            // An assertion here returns only from the lambda, so forEachReopen goes on with the
            // remaining reopens.
            ASSERT_GE (presetRows.getSelectedIndex(), 0);
            EXPECT_EQ (presetRows.getRow (presetRows.getSelectedIndex())->file, reopen.presetFile);
            EXPECT_EQ (window->getActiveColumn(), Column::presets);
        }

        EXPECT_TRUE (chosen.isEmpty());
        EXPECT_EQ (counter.changes, 0) << "opening it loads nothing";
    });
}
