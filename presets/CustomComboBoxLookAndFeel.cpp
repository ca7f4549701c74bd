/*
 * Draws a combo box as text only: the box, outline and button backgrounds are left empty, and the
 * label fills the combo in the embedded typeface at 13 points. Labels and the nothing-selected
 * text share that one font, kept from construction.
 */
#include "presets/CustomComboBoxLookAndFeel.h"

#include "gui/Artwork.h"

namespace Gui
{
namespace
{
constexpr float fontHeight = 13.0f;
constexpr int arrowWidth = 17;
} // namespace

CustomComboBoxLookAndFeel::CustomComboBoxLookAndFeel()
    : font (juce::Font (Artwork::createTypeface()).withHeight (fontHeight))
{
}

juce::Font CustomComboBoxLookAndFeel::getPopupMenuFont()
{
    return font;
}

void CustomComboBoxLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

void CustomComboBoxLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
}

void CustomComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // With a 148-wide combo the label is 148 wide; reserving arrow space would make it 131.
    label.setBounds (0, 0, box.getWidth() - (reservesArrowSpace ? arrowWidth : 0), box.getHeight());
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
}

void CustomComboBoxLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // While editing, the label's own text editor shows the text.
    if (label.isBeingEdited())
        return;

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    g.setFont (getLabelFont (label));
    // The last argument lets text that is too long end in an ellipsis.
    g.drawText (label.getText(), label.getBorderSize().subtractedFrom (label.getLocalBounds()),
                label.getJustificationType(), true);
}

void CustomComboBoxLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box,
                                                                     juce::Label& label)
{
    g.setColour (juce::Colours::grey);
    g.setFont (font);

    const auto area = label.getBorderSize().subtractedFrom (label.getBounds());
    // The lines allowed are the area's height over the font's: a 28-high area at 13 points gives
    // 2, and anything under 13 still gives 1.
    g.drawFittedText (box.getTextWhenNothingSelected(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}
} // namespace Gui
