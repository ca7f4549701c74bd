/*
 * Builds the three-column preset browser from the disk: banks are the direct subfolders of the
 * presets folder, an opened bank fills the category column, and an opened category fills the
 * preset column with every ".preset" file below it. The remembered file presetToSelectWhenOpen
 * decides which rows populateWindow, openBank and openCategory open and highlight, because each
 * asks the next column for the row holding that file. Mouse presses and arrow keys both end in
 * openBank, openCategory or choosePreset, and only choosePreset reports a file through
 * onPresetChosen. activeColumn records where the keys move, and layoutColumns resizes every column
 * to its row count once rows change.
 */
#include "presets/PresetsWindow.h"

#include "gui/Artwork.h"
#include "presets/ContentFolder.h"
#include "presets/FileOrder.h"
#include "presets/UserPresets.h"

namespace
{
constexpr float rowFontHeight = 14.0f;
constexpr float backgroundOpacity = 0.96f;

juce::Array<juce::File> foldersIn (const juce::File& folder)
{
    // Only the direct subfolders, without following links, sorted by path ignoring case so the
    // banks come in the same order on every call.
    auto folders = folder.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
    Service::sortByPathIgnoringCase (folders);
    return folders;
}

/** Every preset file below the folder, at any depth. */
juce::Array<juce::File> presetsBelow (const juce::File& category)
{
    // Searches every depth; noCycles keeps a link that points back up from looping. The extension
    // test ignores case, so "Lead.PRESET" is listed too.
    auto files = category.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::noCycles);
    files.removeIf ([] (const juce::File& file) { return ! file.getFileExtension().equalsIgnoreCase (".preset"); });
    Service::sortByPathIgnoringCase (files);
    return files;
}

/** Whether the preset list (which the preset bar steps through) holds the file. */
bool isInPresetList (const juce::File& file)
{
    // Paths are compared ignoring case, so a file whose path differs from a listed one only in
    // case still counts as listed.
    for (const auto& folder : Service::getUserPresets())
        for (const auto& preset : folder.presets)
            if (preset.file.getFullPathName().equalsIgnoreCase (file.getFullPathName()))
                return true;

    return false;
}

bool hasNoModifiers (const juce::KeyPress& key)
{
    return ! key.getModifiers().isAnyModifierKeyDown();
}
} // namespace

PresetsWindow::PresetsWindow (Service::PresetManager& manager)
    : presetManager (&manager),
      background (Gui::Artwork::drawable (Gui::Artwork::Role::presetBrowserArt)),
      rowFont (juce::Font (Gui::Artwork::createTypeface()).withHeight (rowFontHeight))
{
    setWantsKeyboardFocus (true);

    for (auto column : { Column::banks, Column::categories, Column::presets })
    {
        auto& viewport = viewportOf (column);
        // The viewport shows the column without owning it, since the column is a member of this
        // window.
        viewport.setViewedComponent (&getColumn (column), false);
        // A vertical bar only; layoutColumns makes each column exactly as wide as its viewport's
        // visible area.
        viewport.setScrollBarsShown (true, false, true, false);
        viewport.setViewPosition (0, 0);
        viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::whitesmoke);
        // The window takes the keys, so the arrows walk the columns instead of scrolling one.
        viewport.setWantsKeyboardFocus (false);
        addAndMakeVisible (viewport);
    }

    // Each press takes the keys and makes its column the active one before opening, so the next
    // arrow key moves in the column just pressed.
    bankColumn.onRowPressed = [this] (int index, bool) {
        takeKeys();
        activeColumn = Column::banks;
        openBank (index);
    };
    categoryColumn.onRowPressed = [this] (int index, bool) {
        takeKeys();
        activeColumn = Column::categories;
        openCategory (index);
    };
    presetColumn.onRowPressed = [this] (int index, bool doubleClick) {
        takeKeys();
        activeColumn = Column::presets;
        choosePreset (index, doubleClick);
    };
}

PresetsWindow::~PresetsWindow() = default;

PresetsWindowColumn& PresetsWindow::getColumn (Column column) noexcept
{
    switch (column)
    {
        case Column::banks: return bankColumn;
        case Column::categories: return categoryColumn;
        // The preset case falls out of the switch, so every path returns a reference.
        case Column::presets: break;
    }
    return presetColumn;
}

juce::Viewport& PresetsWindow::viewportOf (Column column) noexcept
{
    switch (column)
    {
        case Column::banks: return bankViewport;
        case Column::categories: return categoryViewport;
        case Column::presets: break;
    }
    return presetViewport;
}

//==============================================================================
void PresetsWindow::populateWindow()
{
    // Read afresh on every opening, so the highlight follows whatever preset the manager names
    // now.
    presetToSelectWhenOpen = presetManager->currentPresetFile();

    categoryColumn.clear();
    presetColumn.clear();
    bankColumn.setRows (foldersIn (Service::presetsFolder()), rowFont);
    activeColumn = Column::banks;

    if (bankColumn.getNumRows() > 0)
        openBank (juce::jmax (0, bankColumn.indexOfRowHolding (presetToSelectWhenOpen)));

    // The keys start in the preset column only when openCategory managed to highlight the current
    // preset.
    if (presetColumn.getSelectedIndex() >= 0)
        activeColumn = Column::presets;

    layoutColumns();
    takeKeys();
}

void PresetsWindow::takeKeys()
{
    // Taking focus needs a showing component, so a call while the window is hidden does nothing.
    if (isShowing())
        grabKeyboardFocus();
}

void PresetsWindow::openBank (int index)
{
    const auto* bank = bankColumn.getRow (index);
    // getRow gives null for an index outside the rows, so a stale or -1 index opens nothing.
    if (bank == nullptr)
        return;

    bankColumn.select (index);
    showRow (Column::banks, index);
    // Cleared before the categories are refilled, so no preset of the previous bank stays listed.
    presetColumn.clear();
    categoryColumn.setRows (Service::categoriesOf (bank->file), rowFont);
    layoutColumns();

    const auto category = categoryColumn.indexOfRowHolding (presetToSelectWhenOpen);
    // A category opens only when it holds the remembered file; otherwise the preset column stays
    // empty until one is chosen.
    if (category >= 0)
        openCategory (category);
}

void PresetsWindow::openCategory (int index)
{
    const auto* category = categoryColumn.getRow (index);
    if (category == nullptr)
        return;

    categoryColumn.select (index);
    showRow (Column::categories, index);
    presetColumn.setRows (presetsBelow (category->file), rowFont);
    layoutColumns();

    // Only a highlight: the preset is loaded when the user chooses it.
    const auto preset = presetColumn.indexOfRowHolding (presetToSelectWhenOpen);
    // With no matching row this is -1, which clears the selection, and showRow then scrolls
    // nothing.
    presetColumn.select (preset);
    showRow (Column::presets, preset);
}

void PresetsWindow::choosePreset (int index, bool doubleClick)
{
    const auto* preset = presetColumn.getRow (index);
    if (preset == nullptr)
        return;

    // The row is highlighted even when its file has gone, but only an existing file is reported.
    presetColumn.select (index);
    showRow (Column::presets, index);

    if (! preset->file.existsAsFile())
        return;

    // Remembered so a later opening or rebuild highlights this preset.
    presetToSelectWhenOpen = preset->file;

    // The handler may hide or refill this window; nothing here is touched after it.
    if (onPresetChosen)
        onPresetChosen (preset->file.getFullPathName(), doubleClick);
}

void PresetsWindow::stepOntoPreset (int index)
{
    // The keys choose only presets of the preset list; a file it does not
    // hold yet (written since it was read) is only highlighted, and a press chooses it.
    const auto* preset = presetColumn.getRow (index);
    if (preset != nullptr && isInPresetList (preset->file))
    {
        choosePreset (index, false);
        return;
    }

    presetColumn.select (index);
    showRow (Column::presets, index);
}

//==============================================================================
bool PresetsWindow::keyPressed (const juce::KeyPress& key)
{
    // Any modifier leaves the key unhandled, so shortcuts reach whoever else takes them.
    if (! hasNoModifiers (key))
        return false;

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        setVisible (false);
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::upKey))
        moveWithinActiveColumn (-1);
    else if (key.isKeyCode (juce::KeyPress::downKey))
        moveWithinActiveColumn (1);
    else if (key.isKeyCode (juce::KeyPress::rightKey))
        enterNextColumn();
    else if (key.isKeyCode (juce::KeyPress::leftKey))
        returnToPreviousColumn();
    else
        return false;

    return true;
}

void PresetsWindow::moveWithinActiveColumn (int delta)
{
    const auto& column = getColumn (activeColumn);
    const auto current = column.getSelectedIndex();
    const auto target = current + delta;

    // No move without a selection, and none past either end: with 3 rows and row 2 selected, down
    // gives target 3, which is not below 3, so nothing happens.
    if (current < 0 || ! juce::isPositiveAndBelow (target, column.getNumRows()))
        return;

    switch (activeColumn)
    {
        case Column::banks: openBank (target); break;
        case Column::categories: openCategory (target); break;
        case Column::presets: stepOntoPreset (target); break;
    }
}

void PresetsWindow::enterNextColumn()
{
    // Right from the banks needs categories to enter, and opens the first one when none is open.
    if (activeColumn == Column::banks && categoryColumn.getNumRows() > 0)
    {
        activeColumn = Column::categories;
        if (categoryColumn.getSelectedIndex() < 0)
            openCategory (0);
    }
    else if (activeColumn == Column::categories && presetColumn.getNumRows() > 0)
    {
        // A highlighted preset is the current one: entering the column leaves it as it is.
        activeColumn = Column::presets;
        if (presetColumn.getSelectedIndex() < 0)
            stepOntoPreset (0);
    }
}

void PresetsWindow::returnToPreviousColumn()
{
    if (activeColumn == Column::categories)
    {
        // Going back to the banks empties the preset column and unselects the category, so the
        // column to the right shows nothing open.
        presetColumn.clear();
        categoryColumn.select (-1);
        layoutColumns();
        activeColumn = Column::banks;
    }
    else if (activeColumn == Column::presets)
    {
        // From the presets only the active column changes; the highlighted preset and its list
        // stay.
        activeColumn = Column::categories;
    }
}

void PresetsWindow::showRow (Column column, int index)
{
    const auto* row = getColumn (column).getRow (index);
    if (row == nullptr)
        return;

    auto& viewport = viewportOf (column);
    const auto view = viewport.getViewArea();

    // Scrolls as little as needed: a row above the view comes to its top, a row below to its
    // bottom. With the view at 0 and 100 high, a row from 120 to 143 sets the position to 43.
    if (row->getY() < view.getY())
        viewport.setViewPosition (0, row->getY());
    else if (row->getBottom() > view.getBottom())
        viewport.setViewPosition (0, row->getBottom() - view.getHeight());
}

//==============================================================================
void PresetsWindow::paint (juce::Graphics& g)
{
    // The artwork may be missing; the window then shows only the close mark and the columns.
    if (background != nullptr)
        background->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, backgroundOpacity);

    g.setColour (juce::Colours::white);
    g.setFont (rowFont);
    // The "X" is drawn in closeBox, the same rectangle mouseDown tests for a press.
    g.drawFittedText ("X", closeBox, juce::Justification::centred, 1);
}

void PresetsWindow::resized()
{
    // Columns start 65 pixels down and end 35 above the bottom.
    const auto columnHeight = getHeight() - 100;
    bankViewport.setBounds (25, 65, 120, columnHeight);
    categoryViewport.setBounds (200, 65, 170, columnHeight);
    presetViewport.setBounds (400, 65, 200, columnHeight);
    closeBox = { 605, 16, 20, 20 };
    // Run after the viewports get their bounds, because column widths come from the viewports'
    // visible widths.
    layoutColumns();
}

void PresetsWindow::layoutColumns()
{
    for (auto column : { Column::banks, Column::categories, Column::presets })
    {
        auto& viewport = viewportOf (column);
        auto& rows = getColumn (column);
        // Each column is as high as its rows need, so its viewport scrolls exactly over them, and
        // as wide as the viewport's area left of its scroll bar.
        rows.setSize (viewport.getMaximumVisibleWidth(), PresetsWindowColumn::rowPitch * rows.getNumRows());
    }
}

void PresetsWindow::mouseDown (const juce::MouseEvent& e)
{
    if (closeBox.contains (e.getPosition()))
        setVisible (false);
}
