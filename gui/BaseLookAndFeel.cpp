/*
 * Builds a LookAndFeel_V4 from a fixed colour scheme and reduces combo boxes to centred text in
 * the popup-menu font, drawing no box, arrow or placeholder.
 */
#include "BaseLookAndFeel.h"

namespace Gui
{
BaseLookAndFeel::BaseLookAndFeel()
    : juce::LookAndFeel_V4 (colourScheme())
{
}

BaseLookAndFeel::~BaseLookAndFeel() = default;

juce::LookAndFeel_V4::ColourScheme BaseLookAndFeel::colourScheme()
{
    // The nine colours follow the order of LookAndFeel_V4's UI colours; the eighth, whitesmoke at
    // alpha 0x66, is the only translucent one.
    return { juce::Colours::slategrey,
             juce::Colours::darkgrey,
             juce::Colours::slategrey,
             juce::Colours::yellow,
             juce::Colours::lightcyan,
             juce::Colours::slateblue,
             juce::Colours::white,
             juce::Colours::whitesmoke.withAlpha ((juce::uint8) 0x66),
             juce::Colours::lightcyan };
}

juce::Font BaseLookAndFeel::getPopupMenuFont()
{
    return popupMenuFont;
}

void BaseLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
}

void BaseLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label can take the whole box because drawComboBox leaves no arrow area to keep clear.
    label.setBounds (0, 0, box.getWidth(), box.getHeight());

    // Setting the font only when it differs leaves an unchanged label alone on repeated layouts.
    if (label.getFont() != popupMenuFont)
        label.setFont (popupMenuFont);

    label.setJustificationType (juce::Justification::centred);
}

void BaseLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&)
{
}
} // namespace Gui
