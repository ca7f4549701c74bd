/*
 * Holds one column's rows as owned child items, each row's id equal to its index, and passes a
 * row's press on as that index through onRowPressed. The selection is one index, or -1 for none,
 * mirrored onto the rows by select.
 */
#include "presets/PresetsWindowColumn.h"

namespace
{
constexpr int rowTop = 5;
constexpr int rowHeight = 23;
} // namespace

PresetsWindowColumn::PresetsWindowColumn (bool columnListsPresets)
    : listsPresets (columnListsPresets)
{
}

PresetsWindowColumn::~PresetsWindowColumn() = default;

void PresetsWindowColumn::setRows (const juce::Array<juce::File>& files, const juce::Font& font)
{
    // Clearing first also drops the selection, so new rows start unselected.
    clear();

    for (const auto& file : files)
    {
        auto* row = items.add (new PresetsWindowItem (file, items.size(), listsPresets, font));
        // Captures the id, not the row, so the handler reports the row's index.
        row->onPressed = [this, index = row->id] (bool doubleClick) {
            if (onRowPressed)
                onRowPressed (index, doubleClick);
        };
        addAndMakeVisible (row);
    }

    setSize (getWidth(), rowPitch * items.size());
    resized();
}

void PresetsWindowColumn::clear()
{
    selectedIndex = -1;
    items.clear();
    setSize (getWidth(), 0);
}

int PresetsWindowColumn::indexOfRowHolding (const juce::File& file) const
{
    for (auto* row : items)
        if (file == row->file || file.isAChildOf (row->file))
            return row->id;

    return -1;
}

void PresetsWindowColumn::select (int index)
{
    // Any index outside the rows, -1 included, clears the selection.
    selectedIndex = juce::isPositiveAndBelow (index, items.size()) ? index : -1;

    for (auto* row : items)
        row->setSelected (row->id == selectedIndex);
}

void PresetsWindowColumn::resized()
{
    for (auto* row : items)
        row->setBounds (0, rowTop + rowPitch * row->id, getWidth(), rowHeight);
}
