#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The preset bar's combo box look: no box, no outline and no arrow, only
    the centred text in the embedded typeface at 13 points, on one line: a
    name too long for it shows its start and ends in an ellipsis. The text
    shown when nothing is selected ("No preset selected") is grey.

    Threading: message thread only.
*/
class CustomComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** [message thread; allocates the typeface] */
    CustomComboBoxLookAndFeel();

    /** [message thread] */
    juce::Font getPopupMenuFont() override;

    /** Draws nothing. [message thread] */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;

    /** Draws nothing: no box, no outline, no arrow. [message thread] */
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;

    /** The label covers the whole combo, in the 13-point font, centred. [message thread] */
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    /** The label's text on one line, centred, its end cut to an ellipsis
        when it does not fit. [message thread] */
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The nothing-selected text in grey, placed as the label's text would be. [message thread] */
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

private:
    juce::Font font;

    /** Room for an arrow at the right; the bar shows none. */
    bool reservesArrowSpace = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomComboBoxLookAndFeel)
};
} // namespace Gui
