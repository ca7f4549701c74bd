/*
 * Draws tooltips as white, centred text on black, in a 12-point font made once from the embedded
 * typeface.
 */
#include "CustomLookAndFeelTT.h"

#include "Artwork.h"

namespace
{
constexpr float tooltipFontHeight = 12.0f;
} // namespace

CustomLookAndFeelTT::CustomLookAndFeelTT()
    : font (juce::Font (Gui::Artwork::createTypeface()).withHeight (tooltipFontHeight))
{
}

CustomLookAndFeelTT::~CustomLookAndFeelTT() = default;

void CustomLookAndFeelTT::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    // The final true lets drawText end the text with an ellipsis when it does not fit.
    g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height),
                juce::Justification::centred, true);
}
