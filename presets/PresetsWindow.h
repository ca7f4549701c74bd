#pragma once

#include "presets/PresetManager.h"
#include "presets/PresetsWindowColumn.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The preset browser: an overlay in the editor, hidden at first, with
    three columns: the banks below the content folder's "Presets", the
    categories of the open bank (a category named "Arp" in any case is left
    out) and every preset file below the open category.

    Opening it (populateWindow) opens the current preset's bank and
    category and highlights its row, and only highlights: nothing is loaded
    until the user presses a preset row or walks onto one with the arrow
    keys. A press reports the preset through onPresetChosen, with whether it
    was a double click; the editor loads it, and hides the window on a
    double click.

    Everything works by mouse alone, since some hosts never pass keys to a
    plug-in window. With keys, up and down move within a column, right
    enters the next column and left goes back; Escape and the close box
    hide the window. A press chooses any preset file, the keys only a preset
    of the preset list (the one the preset bar steps through), so a file
    written since that list was read is only highlighted by them.

    Each window keeps its own preset to re-select, so the browsers of two
    plug-in instances never choose each other's presets.

    Threading: message thread only.
*/
class PresetsWindow : public juce::Component
{
public:
    /** The three columns, left to right. */
    enum class Column { banks, categories, presets };

    /** [message thread; allocates] */
    explicit PresetsWindow (Service::PresetManager& presetManager);

    /** [message thread] */
    ~PresetsWindow() override;

    /** Lists the banks afresh from the disk and opens the current preset's
        bank and category, highlighting its row (or opens the first bank).
        Loads nothing. [message thread; allocates] */
    void populateWindow();

    /** Called with the full path of a preset the user chose, and whether by
        a double click. */
    std::function<void (juce::String path, bool doubleClick)> onPresetChosen;

    /** [message thread] */
    PresetsWindowColumn& getColumn (Column column) noexcept;

    /** The column the arrow keys move in. [message thread] */
    Column getActiveColumn() const noexcept { return activeColumn; }

    /** [message thread] */
    void paint (juce::Graphics&) override;

    /** [message thread] */
    void resized() override;

    /** A press in the close box hides the window. [message thread] */
    void mouseDown (const juce::MouseEvent&) override;

    /** The arrow keys (consumed whenever pressed without modifiers) and
        Escape, which hides the window. [message thread] */
    bool keyPressed (const juce::KeyPress&) override;

private:
    void openBank (int index);
    void openCategory (int index);
    void choosePreset (int index, bool doubleClick);
    void stepOntoPreset (int index);
    void moveWithinActiveColumn (int delta);
    void enterNextColumn();
    void returnToPreviousColumn();
    void showRow (Column column, int index);
    void layoutColumns();
    void takeKeys();
    juce::Viewport& viewportOf (Column column) noexcept;

    Service::PresetManager* presetManager;
    juce::Viewport bankViewport, categoryViewport, presetViewport;
    PresetsWindowColumn bankColumn { false }, categoryColumn { false }, presetColumn { true };
    juce::Rectangle<int> closeBox { 0, 0, 20, 20 };
    std::unique_ptr<juce::Drawable> background;
    juce::Font rowFont;

    /** This window's preset to highlight when opening and rebuilding columns. */
    juce::File presetToSelectWhenOpen;

    Column activeColumn = Column::banks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsWindow)
};
