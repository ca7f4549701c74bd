#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The look the bit crusher rack sets on itself and the sampler rack on its
    sample box: a fixed colour scheme and a bare combo box (no box, no arrow,
    only its centred text). The embedded typeface is the editor's to install.

    Threading: message thread only.
*/
class BaseLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** [message thread] */
    BaseLookAndFeel();

    /** [message thread] */
    ~BaseLookAndFeel() override;

    /** The font of popup menus and of every combo box's label. [message thread] */
    juce::Font getPopupMenuFont() override;

    /** Draws nothing: the combo box shows only its text. [message thread] */
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;

    /** The label covers the whole box, in the popup-menu font, centred. [message thread] */
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    /** Draws nothing, so an empty selection shows no placeholder. [message thread] */
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

private:
    static ColourScheme colourScheme();

    juce::Font popupMenuFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseLookAndFeel)
};
} // namespace Gui
