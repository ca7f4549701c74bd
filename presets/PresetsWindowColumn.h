#pragma once

#include "presets/PresetsWindowItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One column of the preset browser: its rows, stacked 30 pixels apart,
    and which of them is highlighted. Filling it replaces every row.

    Threading: message thread only.
*/
class PresetsWindowColumn : public juce::Component
{
public:
    /** listsPresets: true for the preset column, whose rows are preset files. */
    explicit PresetsWindowColumn (bool listsPresets);

    /** [message thread] */
    ~PresetsWindowColumn() override;

    /** Replaces the rows, one per file, in the given order; nothing is
        highlighted. The column becomes 30 pixels high per row.
        [message thread; allocates] */
    void setRows (const juce::Array<juce::File>& files, const juce::Font& font);

    /** Removes every row. [message thread] */
    void clear();

    /** [message thread] */
    int getNumRows() const noexcept { return items.size(); }

    /** The row at the index, or null. [message thread] */
    PresetsWindowItem* getRow (int index) const noexcept { return items[index]; }

    /** The row whose file is this one or holds it, or -1. [message thread] */
    int indexOfRowHolding (const juce::File& file) const;

    /** Highlights the row at the index (none for -1). [message thread] */
    void select (int index);

    /** The highlighted row, or -1. [message thread] */
    int getSelectedIndex() const noexcept { return selectedIndex; }

    /** [message thread] */
    void resized() override;

    /** Called when a row is pressed: its index and whether it was a double click. */
    std::function<void (int index, bool doubleClick)> onRowPressed;

    /** True for the preset column. */
    const bool listsPresets;

    /** Pixels from one row's top to the next. */
    static constexpr int rowPitch = 30;

private:
    juce::OwnedArray<PresetsWindowItem> items;
    int selectedIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsWindowColumn)
};
