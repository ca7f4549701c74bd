#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One row of a preset browser column: a bank, a category or a preset
    file. It draws its name, on a dark bar while selected, and reports
    presses to its column; it never takes the keyboard focus (the browser
    window handles the keys).

    Threading: message thread only.
*/
class PresetsWindowItem : public juce::Component
{
public:
    /** [message thread; allocates] */
    PresetsWindowItem (const juce::File& file, int rowIndex, bool isPresetRow, const juce::Font& font);

    /** Highlights the row or not. Selecting never loads anything. [message thread] */
    void setSelected (bool shouldBeSelected);

    /** [message thread] */
    bool isSelected() const noexcept { return selected; }

    /** [message thread] */
    void paint (juce::Graphics&) override;

    /** Calls onPressed; a second press of a double click says so. [message thread] */
    void mouseDown (const juce::MouseEvent&) override;

    /** Called on a press with whether it was a double click. */
    std::function<void (bool doubleClick)> onPressed;

    /** The folder or preset file. */
    const juce::File file;

    /** The row's index in its column, from 0. */
    const int id;

    /** True for the rows of the preset column. */
    const bool isPreset;

    /** The name shown: the folder name, or the file name without extension. */
    const juce::String text;

private:
    bool selected = false;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsWindowItem)
};
